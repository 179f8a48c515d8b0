#include "stations/spice_poweder_mover.h"

#include "engine/scene.h"
#include "stations/chicken_leg_mover.h"
#include "stations/grill_controller.h"
#include "stations/paneer_tikka_mover.h"
#include "stations/station_pattern.h"

void SpicePowederMover::awake() {
  initScale = transform().localScale();
  target = engine::findWithTag("grill");
}

void SpicePowederMover::update() {
  if (isProcessing || gameObject().destroyRequested()) return;
  if (stations::buttonHeld()) {
    stations::setItemInHand(true);
    UpDateTarget();
    FollowFinger();
  }
  // Releasing clears no flag here: the level controller clears it in the same frame.
  if (!stations::anyPointerDown()) {
    transform().setLocalScale(initScale);
    stations::liftForCarry(&gameObject(), false);
    checkCorrectPlacementOnProcessor();
  }
}

void SpicePowederMover::UpDateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("grill")) target = hit;
}

void SpicePowederMover::FollowFinger() {
  transform().setPosition(stations::carriedAt(-0.5f, 0.5f, -0.5f));
  transform().setLocalScale(initScale * 1.5f);
  stations::liftForCarry(&gameObject(), true);
}

void SpicePowederMover::checkCorrectPlacementOnProcessor() {
  engine::GameObject* grillObject = target.get();
  GrillController* g = grillObject ? grillObject->getComponent<GrillController>() : nullptr;
  if (!g || stations::distance(grillObject, &gameObject()) >= minDeliveryDistance) {
    engine::destroy(&gameObject());
    return;
  }
  engine::GameObject* piece = g->currentObject.get();
  CookAndServeMover* mover = nullptr;
  if (piece && piece->compareTag("ChickenLeg")) mover = piece->getComponent<ChickenLegMover>();
  if (piece && piece->compareTag("PaneerTikka")) mover = piece->getComponent<PaneerTikkaMover>();
  // Only a raw piece takes spice, and only once.
  if (!mover || mover->isSpiceMix) {
    engine::destroy(&gameObject());
    return;
  }
  mover->isSpiceMix = true;
  mover->spice = &gameObject();
  mover->OnSpiceMixed();
  stations::attach(&gameObject(), grillObject, {0.17f, -0.207f, -0.25f});
  isProcessing = true;
}
