/*
 * Moves a held topping with the pointer and, on the first update with no pointer down, settles it
 * once: applied if near enough, then destroyed.
 */
#include "stations/topping_mover.h"

#include "engine/scene.h"
#include "stations/station_pattern.h"

void ToppingMover::awake() {
  target_ = findTarget();
  stations::setCollider(&gameObject(), false);
}

void ToppingMover::update() {
  // isDropped is not cleared here, so the release is handled a single time although the object
  // lives on for 0.2 s.
  if (isDropped || gameObject().destroyRequested()) return;
  if (stations::buttonHeld()) {
    FollowFinger();
  } else if (!stations::anyPointerDown()) {
    CheckForCollision();
  }
}

void ToppingMover::FollowFinger() {
  transform().setPosition(stations::carriedAt(carryOffset.x, carryOffset.y, carryOffset.z));
  stations::liftForCarry(&gameObject(), true);
  retarget();
}

void ToppingMover::CheckForCollision() {
  isDropped = true;
  engine::GameObject* t = target_.get();
  if (!t) {
    engine::destroy(&gameObject());
    return;
  }
  // At most the reach: a topping let go exactly at its edge still lands.
  if (stations::distance(t, &gameObject()) <= distance) applyTo(*t);
  engine::destroy(&gameObject(), 0.2f);
}
