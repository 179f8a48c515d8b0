/*
 * Shakes an object's drawables sideways through their drawOffset. start only sets the state;
 * lateUpdate moves the drawables and notes them in moved_, from which settle puts them back at the
 * end or on disabling.
 */
#include "levelplay/look_wobble.h"

#include <cmath>

#include "engine/time.h"

void LookWobble::start(engine::GameObject* g, float amplitude, float seconds) {
  if (!g) return;
  LookWobble* w = g->getComponent<LookWobble>();
  if (!w) w = g->addComponent<LookWobble>();
  w->amplitude = amplitude;
  w->seconds = seconds > 0 ? seconds : 0.4f;
  w->t_ = 0;
  w->running_ = true;
}

float LookWobble::offsetAt(float t, float amplitude, float seconds) {
  if (t <= 0 || t >= seconds) return 0;
  const float u = t / seconds;
  const float fade = (1 - u) * (1 - u);
  // Three full sine turns under a fading square. At 0.1 of 0.4 seconds u is 0.25, fade 0.5625 and
  // the sine -1, so an amplitude of 0.08 gives -0.045.
  return amplitude * fade * std::sin(u * 3 * 2 * 3.14159265f);
}

void LookWobble::lateUpdate() {
  if (!running_) return;
  // Real seconds: a refusal shown while the purchase panel holds the kitchen still wobbles.
  t_ += engine::Time::unscaledDeltaTime();
  if (t_ >= seconds) {
    running_ = false;
    settle();
    return;
  }
  // Resets last frame's drawables first, so one that has since left the object does not stay
  // shifted.
  settle();
  const float dx = offsetAt(t_, amplitude, seconds);
  gameObject().forEachComponentInChildren<engine::Drawable>([&](engine::Drawable* d) {
    d->drawOffset.x = dx;
    moved_.emplace_back(d);
  });
}

void LookWobble::onDisable() {
  running_ = false;
  settle();
}

void LookWobble::settle() {
  for (auto& d : moved_) {
    if (engine::Drawable* p = d.get()) p->drawOffset = {0, 0, 0};
  }
  moved_.clear();
}
