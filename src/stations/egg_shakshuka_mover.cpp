#include "stations/egg_shakshuka_mover.h"

#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/shakshuka_mover.h"
#include "stations/station_pattern.h"

void EggShakshukaMover::awake() {
  initScale = transform().localScale();
  // A default aim, so an egg dropped near this base can land even if the pointer never hit one.
  target = engine::findWithTag("shakshuka");
}

void EggShakshukaMover::update() {
  if (isPlaced || gameObject().destroyRequested()) return;
  // Made under the finger, drawn bigger while carried, and it keeps that size as it falls; the
  // level controller lowers the flag as the button comes up.
  const stations::CarryStyle egg{.offset = {-0.8f, 0.8f, -0.5f}, .clearsHand = false};
  switch (stations::carryStep(gameObject(), carried_, egg, true, true, [this] { UpDateTarget(); })) {
    case stations::CarryStep::Carried:
      transform().setLocalScale(initScale * 1.5f);
      return;
    case stations::CarryStep::LetGo:
      isPlaced = true;
      CheckForPlacement();
      return;
    case stations::CarryStep::None:
      return;
  }
}

void EggShakshukaMover::UpDateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("shakshuka")) target = hit;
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
  // A base in reach has its egg; a pan without a base needs the sauce first.
  if (dish && dish->eggMixed) {
    stations::refuseInReach(base, gameObject(), minDeliveryDistance, "GameScene.HasOne");
  } else if (engine::GameObject* hit = stations::pointerHit(); hit && hit->getComponent<KitchenPanController>()) {
    stations::refuse(hit, "GameScene.BaseFirst");
  }
  engine::destroy(&gameObject(), 0.2f);
}
