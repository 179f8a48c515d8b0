/*
 * Turns pointer input into button clicks and scrolling, and holds components that animate, anchor
 * and extend pictures. UISystem::update() reads mouse and touch; press() finds the object under
 * the pointer and remembers a Button and a DragScroll, which may both be held at once. Dragging
 * changes ScrollBar::value, and the bar's own update() moves the content. release() clicks the
 * button unless the drag became a scroll, and click() sends the named method to its target.
 * Tweener keeps its own progress, apart from the tween system, and leaves the writing to apply()
 * in TweenPosition and TweenScale.
 */
#include "engine/ui.h"

#include <cmath>
#include <cstdio>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/time.h"

namespace engine {

// ---------------------------------------------------------------- Button

void Button::click() {
  if (!interactable || !isActiveAndEnabled() || method.empty()) return;
  GameObject* t = target ? target.get() : &gameObject();
  // The message is tried at each click, even after a failure was reported; reportedMissing_
  // silences only the printed line.
  if (t->sendMessage(method) || reportedMissing_) return;
  // A button wired to a method nobody has is a data mistake; say so once, not at every tap.
  reportedMissing_ = true;
  std::fprintf(stderr, "button \"%s\": object \"%s\" has no method \"%s\"\n", gameObject().name().c_str(),
               t->name().c_str(), method.c_str());
}

void Button::onPress(bool down) {
  // A repeated press would take the shrunken scale for the resting one: with pressScale 0.9 a
  // button at 1 would remember 0.9 and shrink to 0.81. A release without a press would write a
  // scale never recorded.
  if (down == held_) return;
  held_ = down;
  if (down) {
    restScale_ = transform().localScale();
    transform().setLocalScale(restScale_ * pressScale);
  } else {
    transform().setLocalScale(restScale_);
  }
}

// A button disabled while held goes back to its resting size; otherwise it would still be shrunken
// when enabled again.
void Button::onDisable() { onPress(false); }

// ---------------------------------------------------------------- bars

void ProgressBar::update() {
  GameObject* fg = foreground.get();
  if (!fg) return;
  Vec3 s = fg->transform().localScale();
  if (s.x != clamp01(value)) fg->markAnimated();  // a filling bar is drawn on its own while it moves
  s.x = clamp01(value);
  fg->transform().setLocalScale(s);
}

void ScrollBar::update() {
  // With from.x = 0, to.x = -400 and value 0.25 the content sits at x = -100.
  if (GameObject* c = content.get()) c->transform().setLocalPosition(Vec3::lerp(from, to, clamp01(value)));
}

// ---------------------------------------------------------------- Tweener

namespace {
constexpr float kFactorEps = 1e-5f;
}

// Runs on each playing frame but works only when a string has changed. The copies are stored even
// for unknown names, which keeps the warnings below from repeating every frame.
void Tweener::parseSettings() {
  if (settingsParsed_ && parsedStyle_ == style && parsedEasing_ == easing) return;
  settingsParsed_ = true;
  parsedStyle_ = style;
  parsedEasing_ = easing;
  if (style == "once") {
    loop_ = LoopType::Once;
  } else if (style == "loop") {
    loop_ = LoopType::Loop;
  } else if (style == "pingpong") {
    loop_ = LoopType::PingPong;
  } else {
    loop_ = LoopType::Once;
    std::fprintf(stderr, "tweener on \"%s\": unknown style \"%s\", playing once\n", name().c_str(), style.c_str());
  }
  if (!easeFromName(easing, ease_)) {
    ease_ = Ease::Linear;
    std::fprintf(stderr, "tweener on \"%s\": unknown easing \"%s\", using linear\n", name().c_str(), easing.c_str());
  }
}

// factor_ is left alone, so a reversed play continues from where the tweener stands. Playing
// forward again at factor 1 therefore finishes on the next active update; call resetToBeginning()
// first for a full run.
void Tweener::play(bool forward) {
  forward_ = forward;
  playing_ = true;
  delayLeft_ = startDelay;
  if (!enabled()) {
    inPlay_ = true;  // the enable below must not restart what we are asked to play
    setEnabled(true);
    inPlay_ = false;
  }
}

// Parsing comes first, as ease_ may not yet match the easing string. A play in progress is not
// stopped and goes on from 0.
void Tweener::resetToBeginning() {
  parseSettings();
  factor_ = 0;
  apply(ease(ease_, 0));
}

void Tweener::onEnable() {
  if (!playOnEnable || inPlay_) return;
  resetToBeginning();
  play(true);
}

void Tweener::update() {
  if (!playing_) return;
  gameObject().markAnimated();
  parseSettings();
  float dt = Time::deltaTime();
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    // With 0.10 s left and a frame of 0.16 s, delayLeft_ becomes -0.06 and the tween advances by
    // 0.06 s in this same frame.
    if (delayLeft_ > kFactorEps * 0.1f) return;
    dt = -delayLeft_;  // the part of this frame after the delay ran out
    delayLeft_ = 0;
  }
  bool finished = false;
  if (duration <= 0) {
    factor_ = forward_ ? 1.0f : 0.0f;
    finished = loop_ == LoopType::Once;
  } else {
    factor_ += (forward_ ? dt : -dt) / duration;
    switch (loop_) {
      case LoopType::Once:
        if (forward_ && factor_ >= 1 - kFactorEps) {
          factor_ = 1;
          finished = true;
        } else if (!forward_ && factor_ <= kFactorEps) {
          factor_ = 0;
          finished = true;
        }
        break;
      case LoopType::Loop:
        // Wraps in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75. A factor within the
        // slack of 1 is not wrapped but clamped, so the end value is shown for a frame.
        if (factor_ > 1 + kFactorEps || factor_ < -kFactorEps) factor_ -= std::floor(factor_);
        factor_ = clamp01(factor_);
        break;
      case LoopType::PingPong:
        // The overshoot is folded back: 1.2 becomes 0.8 and the direction turns. The clamp below
        // catches a frame longer than a whole pass, where 3.5 folds to -1.5.
        if (factor_ > 1) {
          factor_ = 2 - factor_;
          forward_ = false;
        } else if (factor_ < 0) {
          factor_ = -factor_;
          forward_ = true;
        }
        factor_ = clamp01(factor_);
        break;
    }
  }
  apply(ease(ease_, factor_));
  if (!finished) return;
  // Cleared before the message goes out, so a receiver that calls play() again starts a new run
  // that nothing here undoes.
  playing_ = false;
  GameObject* receiver = eventReceiver.get();
  if (!receiver || callWhenFinished.empty()) return;
  if (!receiver->sendMessage(callWhenFinished)) {
    std::fprintf(stderr, "tweener on \"%s\": object \"%s\" has no method \"%s\"\n", name().c_str(),
                 receiver->name().c_str(), callWhenFinished.c_str());
  }
}

// Registers the shared members on the concrete type's builder. The method names let a Button or
// another tweener's callWhenFinished start this one by message.
template <class T>
static void reflectTweener(TypeBuilder<T>& t) {
  t.field("duration", &Tweener::duration, notNegative("seconds"))
      .field("startDelay", &Tweener::startDelay, notNegative("seconds"))
      .field("style", &Tweener::style)
      .field("easing", &Tweener::easing)
      .field("playOnEnable", &Tweener::playOnEnable)
      .field("eventReceiver", &Tweener::eventReceiver)
      .field("callWhenFinished", &Tweener::callWhenFinished)
      .method("PlayForward", &Tweener::playForward)
      .method("PlayReverse", &Tweener::playReverse)
      .method("ResetToBeginning", &Tweener::resetToBeginning);
}

void TweenPosition::reflect(TypeBuilder<TweenPosition>& t) {
  reflectTweener(t);
  t.field("from", &TweenPosition::from).field("to", &TweenPosition::to);
}

void TweenPosition::apply(float eased) { transform().setLocalPosition(Vec3::lerp(from, to, eased)); }

void TweenScale::reflect(TypeBuilder<TweenScale>& t) {
  reflectTweener(t);
  t.field("from", &TweenScale::from).field("to", &TweenScale::to);
}

void TweenScale::apply(float eased) { transform().setLocalScale(Vec3::lerp(from, to, eased)); }

// ---------------------------------------------------------------- ScreenAnchor

namespace {
void checkEdge(const char* a, const char* b, const std::string& v, const DataNode& at, LoadContext& ctx) {
  if (v == a || v == b || v == "none") return;
  ctx.fail(at, ctx.fieldPath, "unknown edge '" + v + "' (" + a + ", " + b + " or none)");
}
}  // namespace

void ScreenAnchor::reflect(TypeBuilder<ScreenAnchor>& t) {
  t.field("horizontal", &ScreenAnchor::horizontal, [](const std::string& v, const DataNode& at, LoadContext& ctx) {
     checkEdge("left", "right", v, at, ctx);
   }).field("vertical", &ScreenAnchor::vertical, [](const std::string& v, const DataNode& at, LoadContext& ctx) {
    checkEdge("top", "bottom", v, at, ctx);
  });
}

// `want` is the whole shift from the authored place, in world units. orthographicSize is half the
// view height, so size 5 on 1000 pixels gives 0.01 units per pixel, and a safe top of 40 pixels
// lowers the object by 0.4.
void ScreenAnchor::apply() {
  if (!Engine::current()) return;
  Camera* cam = gameObject().layer() == "UI" ? Camera::uiCamera() : Camera::main();
  if (!cam || Screen::height() <= 0) return;
  float unitsPerPixel = 2.0f * cam->orthographicSize / static_cast<float>(Screen::height());
  float extra = cam->extraHalfWidth();
  SafeArea safe = Screen::safeArea();
  Vec3 want{};
  if (horizontal == "left") want.x = -extra + safe.left * unitsPerPixel;
  if (horizontal == "right") want.x = extra - safe.right * unitsPerPixel;
  if (vertical == "top") want.y = -safe.top * unitsPerPixel;
  if (vertical == "bottom") want.y = safe.bottom * unitsPerPixel;
  if (want == applied_) return;
  // Only the change since the last call is added: from 0.3 to 0.5 moves by 0.2. Repeated calls do
  // not pile up, and movement from elsewhere is kept.
  transform().setPosition(transform().position() + (want - applied_));
  applied_ = want;
}

// ---------------------------------------------------------------- EdgeMirror

void EdgeMirror::update() {
  // Tries again each frame until the copies exist, since the camera or the extra width may come
  // later.
  if (!made_) extend();
}

// The copies are children, so they move and are destroyed with this object. Sprite, colour and
// sorting are taken once; later changes to the source do not reach them. Inverting flipX makes the
// touching edges match even if the source is itself flipped.
void EdgeMirror::extend() {
  auto* src = getComponent<SpriteRenderer>();
  Camera* cam = gameObject().layer() == "UI" ? Camera::uiCamera() : Camera::main();
  if (made_ || !src || !cam || cam->extraHalfWidth() <= 0) return;
  made_ = true;
  Vec2 size = src->worldSize();
  // The copies overlap the picture by a pixel and a half: two filtered edges meeting on a
  // fraction of a pixel would leave a faint seam, and across the mirror line the pictures agree.
  float overlap = Screen::height() > 0 ? 1.5f * 2.0f * cam->orthographicSize / static_cast<float>(Screen::height()) : 0;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* g = gameObject().scene()->createObject(gameObject().name() + (side < 0 ? "MirrorLeft" : "MirrorRight"),
                                                       &gameObject());
    g->setLayer(gameObject().layer());
    g->transform().setLocalPosition({side * (size.x - overlap), 0, 0});
    auto* r = g->addComponent<SpriteRenderer>();
    r->sprite = src->sprite;
    r->size = size;
    r->color = src->color;
    r->flipX = !src->flipX;
    r->flipY = src->flipY;
    r->sortingLayer = src->sortingLayer;
    r->sortingOrder = src->sortingOrder;
  }
}

// ---------------------------------------------------------------- UISystem

GameObject* UISystem::hit(Vec2 screen) const {
  Camera* cam = Camera::uiCamera();
  if (!cam) return nullptr;
  RaycastHit h;
  if (!Physics::raycast(cam->screenPointToRay({screen.x, screen.y, 0}), h, cam)) return nullptr;
  return h.gameObject();
}

void UISystem::press(Vec2 p) {
  holding_ = true;
  scrolled_ = false;
  dragStartX_ = lastDragX_ = p.x;
  GameObject* g = hit(p);
  if (!g) return;
  for (auto& c : g->components()) {
    auto* b = dynamic_cast<Button*>(c.get());
    if (b && b->interactable && b->isActiveAndEnabled()) {
      pressed_ = Ref<Button>(b);
      b->onPress(true);
      break;
    }
  }
  // The button must sit on the object hit, but the scroll area may be that object or its nearest
  // ancestor with an enabled DragScroll, so a list scrolls from a press on its items.
  for (GameObject* o = g; o; o = o->transform().parentObject()) {
    auto* d = o->getComponent<DragScroll>();
    if (d && d->isActiveAndEnabled()) {
      dragging_ = Ref<DragScroll>(d);
      break;
    }
  }
}

void UISystem::release(Vec2 p) {
  // Taken before the handles are reset. The press is fully cleared by the time click() runs game
  // code.
  Button* b = pressed_.get();
  bool tap = !scrolled_;
  holding_ = false;
  pressed_.reset();
  dragging_.reset();
  if (!b) return;
  // Back to full size first, so "still over the button" is judged on its resting bounds.
  b->onPress(false);
  if (tap && hit(p) == &b->gameObject()) b->click();
}

void UISystem::cancel() {
  if (Button* b = pressed_.get()) b->onPress(false);
  holding_ = false;
  pressed_.reset();
  dragging_.reset();
}

void UISystem::update() {
  if (!Engine::current()) return;
  bool down = Input::getMouseButtonDown(0);
  bool up = Input::getMouseButtonUp(0);
  Vec3 m = Input::mousePosition();
  Vec2 pos{m.x, m.y};
  if (Input::touchCount() > 0) {
    Touch t = Input::getTouch(0);
    pos = t.position;
    down = down || t.phase == TouchPhase::Began;
    up = up || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  }

  // Handled before the release, so a press and release within one frame still make a tap.
  if (down) {
    if (holding_) cancel();  // a release we never saw
    press(pos);
  }
  if (holding_) {
    DragScroll* d = dragging_.get();
    if (d && d->isActiveAndEnabled()) {
      ScrollBar* bar = d->bar.get();
      float w = static_cast<float>(Screen::width());
      // Dragging right lowers the value: a quarter of the screen width with unitsPerScreen 0.5
      // takes off 0.125.
      if (bar && w > 0) bar->value = clamp01(bar->value - (pos.x - lastDragX_) / w * d->unitsPerScreen);
      // Measured from the start of the press and kept until the next one, so coming back to the
      // button after a scroll does not click it.
      if (std::fabs(pos.x - dragStartX_) > kClickSlop) scrolled_ = true;
    }
    lastDragX_ = pos.x;
  }
  // The release is asked about first: by then no pointer may be down, and the branch below would
  // cancel the tap. That branch ends presses whose release never arrived.
  if (holding_ && up) {
    release(pos);
  } else if (holding_ && !Input::anyPointerDown()) {
    cancel();
  }
}

}  // namespace engine
