/*
 * Loops a puff by advancing a phase from 0 towards 1 and deriving height, size and opacity from it
 * and the rest pose.
 */
#include "stations/smoke_puff.h"

#include "engine/render.h"
#include "engine/time.h"

void SmokePuff::awake() {
  restPos_ = transform().localPosition();
  restScale_ = transform().localScale();
}

void SmokePuff::update() {
  phase_ += engine::Time::deltaTime() / period;
  if (phase_ >= 1) phase_ -= 1;
  // Grows from 0.7 to 1.2 times the rest scale.
  float grow = 0.7f + 0.5f * phase_;
  transform().setLocalPosition({restPos_.x, restPos_.y + rise * phase_, restPos_.z});
  transform().setLocalScale(restScale_ * grow);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->color.a = 0.9f * (1 - phase_ * phase_);
}
