#pragma once
// UI widgets on the "UI" layer (seen by the UI camera): buttons that call a method by name,
// progress and scroll bars, drag-scroll, and tweener components (play, play forward, reset).
// Labels and sprite widgets are the Label and SpriteRenderer of render.h on UI-layer objects.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/tween.h"

namespace engine {

// A tap (press and release over the same button) calls `method` on `target` (or on this
// object when no target is set). Needs a BoxCollider on the same object. A button that is not
// interactable, disabled or on an inactive object neither shrinks nor clicks.
class Button : public Component {
 public:
  Ref<GameObject> target;
  std::string method;
  bool interactable = true;
  float pressScale = 0.92f;  // visual feedback while held
  void click();              // what a tap does; also used by input scripts
  void onPress(bool down);
  void onDisable() override;  // a panel hidden while its button is held must not keep it shrunk
  static void reflect(TypeBuilder<Button>& t) {
    t.field("target", &Button::target)
        .field("method", &Button::method)
        .field("interactable", &Button::interactable)
        .field("pressScale", &Button::pressScale, positive("a scale", 10));
  }

 private:
  Vec3 restScale_{1, 1, 1};
  bool held_ = false;
  bool reportedMissing_ = false;
};

// Shows `value` (0..1, clamped) by scaling the foreground object's x.
class ProgressBar : public Component {
 public:
  Ref<GameObject> foreground;
  float value = 1;
  void update() override;
  static void reflect(TypeBuilder<ProgressBar>& t) {
    t.field("foreground", &ProgressBar::foreground).field("value", &ProgressBar::value, between(0, 1, "a fill"));
  }
};

// A value 0..1 (clamped) that positions `content` between `from` and `to` (local positions).
class ScrollBar : public Component {
 public:
  Ref<GameObject> content;
  Vec3 from, to;
  float value = 0;
  void update() override;
  static void reflect(TypeBuilder<ScrollBar>& t) {
    t.field("content", &ScrollBar::content)
        .field("from", &ScrollBar::from)
        .field("to", &ScrollBar::to)
        .field("value", &ScrollBar::value, between(0, 1, "a fill"));
  }
};

// Dragging over this object, or over anything below it, scrolls the scroll bar `bar` (while
// enabled). Either way a drag over it that travels is not a tap on a button below it: without a
// bar it only marks a swipe area (a paged map, whose pager reads the swipe itself).
class DragScroll : public Component {
 public:
  Ref<ScrollBar> bar;
  float unitsPerScreen = 1;  // value change for a drag across the whole screen width
  static void reflect(TypeBuilder<DragScroll>& t) {
    t.field("bar", &DragScroll::bar).field("unitsPerScreen", &DragScroll::unitsPerScreen);
  }
};

// Tweener components, set up in data and played by game code. They run on game time while
// enabled; an unknown style or easing name is reported once and runs as "once" / "linear".
class Tweener : public Component {
 public:
  float duration = 1;
  float startDelay = 0;
  std::string style = "once";  // "once", "loop", "pingpong"
  std::string easing = "linear";
  bool playOnEnable = false;
  Ref<GameObject> eventReceiver;  // gets `callWhenFinished` by name
  std::string callWhenFinished;

  // From the current factor toward 1 (forward) or 0, after startDelay; enables the component.
  void play(bool forward = true);
  void playForward() { play(true); }
  void playReverse() { play(false); }
  void resetToBeginning();
  bool isPlaying() const { return playing_; }
  float factor() const { return factor_; }

  void onEnable() override;
  void update() override;

 protected:
  virtual void apply(float eased) = 0;
  bool playing_ = false;
  bool forward_ = true;
  float factor_ = 0;
  float delayLeft_ = 0;

 private:
  void parseSettings();
  std::string parsedStyle_, parsedEasing_;
  LoopType loop_ = LoopType::Once;
  Ease ease_ = Ease::Linear;
  bool settingsParsed_ = false;
  bool inPlay_ = false;
};

class TweenPosition : public Tweener {
 public:
  Vec3 from, to;
  static void reflect(TypeBuilder<TweenPosition>& t);

 protected:
  void apply(float eased) override;
};

class TweenScale : public Tweener {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  static void reflect(TypeBuilder<TweenScale>& t);

 protected:
  void apply(float eased) override;
};

// Keeps an object (a UI one, or one in the world) where it belongs relative to the screen's
// edges. Its position in the data is its place on a screen of the 854:480 design frame; on a
// wider screen it moves out with the edge it keeps to, and on the edges it keeps to it stays
// clear of the safe area (Screen::safeArea). Only the change of that offset is applied, so the
// object's own motion carries on; a tween that sets its position outright would undo it, so
// anchor the tweened object's parent instead.
class ScreenAnchor : public Component {
 public:
  std::string horizontal = "none";  // "left", "right" or "none"
  std::string vertical = "none";    // "top", "bottom" or "none"

  void onEnable() override { apply(); }
  void update() override { apply(); }
  Vec3 offset() const { return applied_; }  // the shift from the design place, world units

  static void reflect(TypeBuilder<ScreenAnchor>& t);

 private:
  void apply();
  Vec3 applied_{};
};

// Extends a picture drawn across the design frame's whole width (a backdrop, a counter) to a
// wider screen: its mirror image on each side continues it without a seam. The two copies are
// made only once the screen is wider than the design frame.
class EdgeMirror : public Component {
 public:
  void start() override { extend(); }
  void update() override;

 private:
  void extend();
  bool made_ = false;
};

// Routes taps to UI buttons and drags to drag-scroll areas, once per frame before the updates.
// The primary pointer is the first touch, else the mouse. A drag of a drag-scroll area that
// travels more than kClickSlop pixels is a scroll, not a tap, so it clicks no button.
class UISystem {
 public:
  void update();
  Button* pressed() const { return pressed_.get(); }
  // The UI object under a screen point, if any (UI camera ray cast).
  GameObject* hit(Vec2 screen) const;
  static constexpr float kClickSlop = 12;  // pixels

 private:
  void press(Vec2 p);
  void release(Vec2 p);
  Ref<Button> pressed_;
  Ref<DragScroll> dragging_;
  void cancel();
  bool holding_ = false;
  bool scrolled_ = false;
  float dragStartX_ = 0, lastDragX_ = 0;
};

void registerEngineComponents();

}  // namespace engine
