/*
 * Follows the pointer while the button is held, then judges the drop once, with isPlaced blocking
 * any further update. The base's eggMixed flag decides whether the egg is accepted, and
 * OnEggMixed() passes control to the dish.
 */
#include "stations/egg_shakshuka_mover.h"

#include "engine/scene.h"
#include "stations/shakshuka_mover.h"
#include "stations/station_pattern.h"

void EggShakshukaMover::awake() {
  initScale = transform().localScale();
  // A default aim, so an egg dropped near this base can land even if the pointer never hit one.
  target = engine::findWithTag("shakshuka");
}

void EggShakshukaMover::update() {
  if (isPlaced || gameObject().destroyRequested()) return;
  if (stations::buttonHeld()) {
    stations::setItemInHand(true);
    UpDateTarget();
    FollowFinger();
    return;
  }
  // The first frame the button is up; touches are not looked at.
  isPlaced = true;
  stations::liftForCarry(&gameObject(), false);
  CheckForPlacement();
}

void EggShakshukaMover::UpDateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("shakshuka")) target = hit;
}

void EggShakshukaMover::FollowFinger() {
  transform().setPosition(stations::carriedAt(-0.8f, 0.8f, -0.5f));
  // Scaled from the stored size, not the current one, so the growth does not build up: 0.4 stays
  // at 0.6 on every frame.
  transform().setLocalScale(initScale * 1.5f);
  stations::liftForCarry(&gameObject(), true);
}

void EggShakshukaMover::CheckForPlacement() {
  engine::GameObject* base = target.get();
  auto* dish = base ? base->getComponent<ShakshukaMover>() : nullptr;
  // Strictly closer than the reach, and one egg per base.
  if (dish && !dish->eggMixed && stations::distance(base, &gameObject()) < minDeliveryDistance) {
    if (afterSprite) stations::setSprite(&gameObject(), afterSprite);
    transform().setParent(&base->transform(), true);
    transform().setLocalPosition({0, 0, 0});
    stations::playOn(&gameObject(), crackSfx);
    dish->OnEggMixed();
    stations::setUniformScale(&gameObject(), 0.25f);
    return;
  }
  // Reached when there is no base, it already has an egg, or it is too far away.
  engine::destroy(&gameObject(), 0.2f);
}
