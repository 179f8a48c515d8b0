#include "levelplay/customer_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/globals.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/loader.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "levelplay/customer_controller.h"
#include "levelplay/product_manager.h"
#include "levelplay/wish_pop_up_script.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kUrgent = 1.0f / 6.0f;  // the share of patience where the face pouts
// The sinking tween in lateUpdate takes 0.25 s, so starting it at 0.45 s ends it exactly at 0.7 s.
constexpr float kSinkAfter = 0.45f;     // the customer walks off 0.7 s after it starts leaving

// The share of its patience a customer has left.
float patienceLeft(const CustomerController& c) {
  return c.customerPatience > 0 ? c.currentCustomerPatience / c.customerPatience : 0;
}

// At t = 0 the result is a, at t = 1 it is b; alpha is fixed at 1 whatever the inputs hold.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A slow throb, 0..1, on game time: it stops with the kitchen when the game is paused.
float throb(float perSecond) {
  return 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::time()) * 2 * std::numbers::pi_v<float> * perSecond);
}

void setScaleY(GameObject* g, float y) {
  Vec3 s = g->transform().localScale();
  if (s.y != y) g->transform().setLocalScale({s.x, y, s.z});
}

}  // namespace

// Neighbouring bands meet at the same colour, so the bar never jumps. For example left = 0.6 gives
// (0.6 - 0.5) / 0.25 = 0.4, a colour 40% of the way from yellow to green.
Color CustomerLook::PatienceColor(float left) {
  const Color green{0.30f, 0.78f, 0.22f, 1}, yellow{1.0f, 0.80f, 0.10f, 1}, red{0.92f, 0.20f, 0.16f, 1};
  left = engine::clamp01(left);
  if (left >= 0.75f) return green;
  if (left >= 0.5f) return mix(yellow, green, (left - 0.5f) / 0.25f);
  if (left >= kUrgent) return mix(red, yellow, (left - kUrgent) / (0.5f - kUrgent));
  return red;
}

void CustomerLook::start() {
  if (GameObject* b = body.get()) {
    seatedAt_ = b->transform().localPosition();
    auto* c = getComponent<CustomerController>();
    // A customer that is already on its seat at start is not lowered.
    if (!c || !c->isOnSeat) b->transform().setLocalPosition(seatedAt_ + walkOffset);
  }
  if (anger) anger->setActive(false);
}

void CustomerLook::lateUpdate() {
  auto* c = getComponent<CustomerController>();
  if (!c) return;
  GameObject* b = body.get();
  MarkAnimated(*c);
  if (phase_ == Phase::Walking && c->isOnSeat && !c->isLeaving) {
    phase_ = Phase::Seated;
    if (b) engine::Tween::moveTo(b, seatedAt_, riseTime, engine::TweenOptions::with(0, engine::Ease::OutBack));
    if (GameObject* frame = c->currentNeedsFrame.get()) frameScale_ = frame->transform().localScale();
  }
  if (phase_ != Phase::Leaving && c->isLeaving) Leave(*c);
  if (phase_ == Phase::Leaving) {
    if (!sunk_ && engine::Time::time() - leftAt_ >= kSinkAfter) {
      sunk_ = true;
      if (b)
        engine::Tween::moveTo(b, seatedAt_ + walkOffset, 0.25f, engine::TweenOptions::with(0, engine::Ease::InQuad));
    }
    // The idle animation may still be running: a served customer keeps cheering all the way out.
    if (paid_ && happyFace && c->face) c->face->sprite = happyFace;
  }
  ShowPatience(*c);
  ShowServed(*c);
  if (GameObject* a = anger.get()) {
    bool on = unhappy_ || (phase_ == Phase::Seated && c->moodIndex == 1);
    if (a->activeSelf() != on) a->setActive(on);
    if (on) {
      float s = 1 + 0.18f * throb(2);
      a->transform().setLocalScale({s, s, 1});
    }
  }
}

// Only what changes frame after frame is drawn on its own; the rest of a waiting customer (its
// bubble, the order in it, the bar's back) stays in the renderer's still layers, which redraw it
// where it changes once (a mood's face, a tick).
void CustomerLook::MarkAnimated(CustomerController& c) {
  if (phase_ != Phase::Seated || !c.isOnSeat || c.isLeaving) {
    gameObject().markAnimated();  // walking in or out, with a bob, a shake or a cheer
    return;
  }
  GameObject* b = body.get();
  if (b && c.canAnimate) b->markAnimated();  // the idle animation turns its face every second
  if (GameObject* a = anger.get(); a && a->activeSelf()) a->markAnimated();  // it throbs
  if (GameObject* fg = c.patienceBarFG.get()) fg->markAnimated();            // it drains every frame
  const float left = patienceLeft(c);
  if (left > 0 && left <= kUrgent) {
    // The bar, and the whole bubble with it, beat.
    if (GameObject* frame = c.currentNeedsFrame.get()) frame->markAnimated();
    if (GameObject* bar = c.patienceBarBG.get()) bar->markAnimated();
  }
}

void CustomerLook::ShowPatience(CustomerController& c) {
  const float left = patienceLeft(c);
  if (GameObject* fg = c.patienceBarFG.get()) {
    Color col = PatienceColor(left);
    fg->forEachComponentInChildren<engine::SpriteRenderer>([&col](engine::SpriteRenderer* r) { r->color = col; }, true);
  }
  bool urgent = phase_ == Phase::Seated && left > 0 && left <= kUrgent;
  if (GameObject* bar = c.patienceBarBG.get()) setScaleY(bar, urgent ? 1 + 0.4f * throb(2.5f) : 1);
  // The whole bubble beats too, but only while nothing else animates it (opening, shaking off).
  if (GameObject* frame = c.currentNeedsFrame.get(); frame && c.isAbleToRecieve && !c.isLeaving) {
    float s = urgent ? 1 + 0.05f * throb(2.5f) : 1;
    frame->transform().setLocalScale(frameScale_ * s);
  }
}

void CustomerLook::ShowServed(CustomerController& c) {
  GameObject* frame = c.currentNeedsFrame.get();
  auto* wish = frame ? frame->getComponent<WishPopUpScript>() : nullptr;
  if (!wish) return;
  for (size_t p = 0; p < wish->servedMarks.size(); ++p) {
    GameObject* tick = wish->servedMarks[p].get();
    // A mark with no matching entry in the customer's list counts as not served.
    bool on = p < c.servedMark.size() && c.servedMark[p];
    // Acting only on a change makes the tick pop once instead of restarting its tween every frame.
    if (tick && tick->activeSelf() != on) {
      tick->setActive(on);
      if (on)
        engine::Tween::scaleFrom(tick, {0.2f, 0.2f, 1}, 0.3f, engine::TweenOptions::with(0, engine::Ease::OutBack));
    }
  }
}

void CustomerLook::Leave(CustomerController& c) {
  phase_ = Phase::Leaving;
  leftAt_ = engine::Time::time();
  int money = 0;
  // An index listed twice is paid twice; one outside the table, or pointing at an empty entry,
  // adds nothing.
  for (int index : c.correctServedProduct) {
    const auto& table = c.ProductTable();
    if (index < 0 || index >= static_cast<int>(table.size()) || !table[static_cast<size_t>(index)]) continue;
    if (auto* pm = table[static_cast<size_t>(index)]->get<ProductManager>()) money += pm->price;
  }
  // Payment is judged by the sum, so products whose prices add up to zero still send the customer
  // off unhappy.
  paid_ = money > 0;
  if (paid_) {
    SendCoins(money);
    return;
  }
  unhappy_ = true;
  if (GameObject* b = body.get()) engine::Tween::shakePosition(b, {0.14f, 0, 0}, 0.4f);
  auto* src = getComponent<engine::AudioSource>();
  if (angrySfx && Globals::isSoundOn && src && !src->isPlaying()) {
    src->clip = angrySfx;
    src->play();
  }
}

void CustomerLook::SendCoins(int money) {
  engine::Camera* world = engine::Camera::main();
  engine::Camera* ui = engine::Camera::uiCamera();
  GameObject* icon = engine::findObject(coinTarget);
  if (!coin || !world || !ui || !icon) return;
  // The icon lives in the UI camera's space and the coins in the world's, so its position goes
  // through screen coordinates to get from one to the other.
  Vec3 screen = ui->worldToScreenPoint(icon->transform().position());
  Vec3 to = world->screenToWorldPoint({screen.x, screen.y, 0});
  Vec3 from = transform().position() + Vec3{0, 1.0f, 0};
  to.z = from.z = -1.5f;
  // One coin, plus one for each full ten of money, up to maxCoins: 35 gives 4, and 80 gives 9, cut
  // to 6 by default. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  int n = std::clamp(money / 10 + 1, 1, std::max(1, maxCoins));
  // Coins fill rows of three from the left: i = 4 lands in the middle column (dx = 0) of the
  // second row (dy = 0.28).
  for (int i = 0; i < n; ++i) {
    // Spread without the game's random numbers, which replays and the balance report depend on.
    float dx = (static_cast<float>(i % 3) - 1) * 0.32f, dy = static_cast<float>(i / 3) * 0.28f;
    GameObject* g = engine::instantiate(coin, from + Vec3{dx, dy, 0});
    engine::Ref<GameObject> ref(g);
    engine::Tween::scaleFrom(g, {0.1f, 0.1f, 1}, 0.2f, engine::TweenOptions::with(0, engine::Ease::OutBack));
    // Each coin sets off 0.07 s after the one before, so they fly as a string and not as a clump.
    engine::TweenOptions o = engine::TweenOptions::with(0.18f + 0.07f * static_cast<float>(i), engine::Ease::InCubic);
    // The target is a world position, unlike the figure's moves above, which use local ones.
    o.local = false;
    o.onComplete = [ref] {
      if (ref) engine::destroy(ref.get());
    };
    engine::Tween::moveTo(g, to, 0.5f, o);
  }
}
