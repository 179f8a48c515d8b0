/*
 * Steps a flame through its pictures on a timer while a sine wave stretches its height by up to 8
 * percent either way.
 */
#include "stations/flame_flicker.h"

#include <cmath>

#include "engine/time.h"
#include "stations/station_pattern.h"

void FlameFlicker::awake() { restScale_ = transform().localScale(); }

void FlameFlicker::update() {
  gameObject().markAnimated();
  clock_ += engine::Time::deltaTime();
  if (!frames.empty() && clock_ >= interval) {
    clock_ = 0;
    frame_ = (frame_ + 1) % frames.size();
    stations::setSprite(&gameObject(), frames[frame_]);
  }
  float breathe = 1 + 0.08f * std::sin(static_cast<float>(engine::Time::time()) * 17.0f);
  // Scaled from the resting height, not the current one, so the stretch cannot build up.
  transform().setLocalScale({restScale_.x, restScale_.y * breathe, restScale_.z});
}
