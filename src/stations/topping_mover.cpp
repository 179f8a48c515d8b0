#include "stations/topping_mover.h"

#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"

void ToppingMover::awake() {
  target_ = findTarget();
  stations::setCollider(&gameObject(), false);
}

void ToppingMover::update() {
  if (isDropped || gameObject().destroyRequested()) return;
  // Out of its bowl under the finger from the start; it looks for what it tops once moved.
  switch (stations::carryStep(gameObject(), carried_, {.offset = carryOffset, .setsHand = false, .clearsHand = false},
                              true, true)) {
    case stations::CarryStep::Carried:
      retarget();
      break;
    case stations::CarryStep::LetGo:
      CheckForCollision();
      break;
    case stations::CarryStep::None:
      break;
  }
}

void ToppingMover::CheckForCollision() {
  isDropped = true;
  engine::GameObject* t = target_.get();
  if (!t) {
    // Let go over a plate with nothing to top: what it tops goes there first.
    if (engine::GameObject* plate = stations::plateUnderPointer()) stations::refuse(plate, "GameScene.BaseFirst");
    engine::destroy(&gameObject());
    return;
  }
  // At most the reach: a topping let go exactly at its edge still lands.
  if (stations::distance(t, &gameObject()) <= distance) {
    if (const char* why = refusalAt(*t)) stations::refuse(t, why);
    applyTo(*t);
  }
  engine::destroy(&gameObject(), 0.2f);
}
