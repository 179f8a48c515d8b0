/*
 * Chains single scale shakes: each Shake names RepeatAnim as its completion call, which starts the
 * next, so enabling begins the loop and disabling breaks it.
 */
#include "services/button_animator.h"

void ButtonAnimator::onEnable() {
  if (!haveRest_) {
    // Captured once, before the first shake, so a later enable cannot record a distorted size.
    restScale_ = transform().localScale();
    haveRest_ = true;
  }
  AnimateThis();
}

void ButtonAnimator::onDisable() {
  // A hidden button stops shaking and comes back at its own size.
  engine::Tween::stop(tween_);
  tween_ = 0;
  if (haveRest_) transform().setLocalScale(restScale_);
}

void ButtonAnimator::Shake(float delay) {
  engine::Tween::stop(tween_);
  engine::TweenOptions o;
  o.delay = delay;
  o.onComplete = engine::Tween::call(&gameObject(), "RepeatAnim");
  tween_ = engine::Tween::shakeScale(&gameObject(), {0.5f, 0.5f, 0.5f}, 0.5f, o);
}

void ButtonAnimator::AnimateThis() { Shake(1.0f); }

void ButtonAnimator::RepeatAnim() {
  if (!isActiveAndEnabled()) return;
  Shake(3.0f);
}
