#include "stations/spice_poweder_mover.h"

#include "engine/scene.h"
#include "stations/cook_and_serve_mover.h"
#include "stations/station_pattern.h"
#include "stations/station_processor.h"

void SpicePowederMover::awake() {
  initScale = transform().localScale();
  target = engine::findWithTag(processorTag);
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
  if (hit && hit->compareTag(processorTag)) target = hit;
}

void SpicePowederMover::FollowFinger() {
  transform().setPosition(stations::carriedAt(-0.5f, 0.5f, -0.5f));
  transform().setLocalScale(initScale * 1.5f);
  stations::liftForCarry(&gameObject(), true);
}

void SpicePowederMover::checkCorrectPlacementOnProcessor() {
  engine::GameObject* grillObject = target.get();
  StationProcessor* g = grillObject ? grillObject->getComponent<StationProcessor>() : nullptr;
  if (!g || stations::distance(grillObject, &gameObject()) >= minDeliveryDistance) {
    engine::destroy(&gameObject());
    return;
  }
  // A piece that waits for spice carries its raw tag while it lies there ("ChickenLeg",
  // "PaneerTikka"); cooked or burnt, it carries another.
  engine::GameObject* piece = g->currentObject.get();
  CookAndServeMover* mover = piece ? piece->getComponent<CookAndServeMover>() : nullptr;
  if (mover && (!mover->waitsForSpice || !piece->compareTag(mover->tagOnProcessor))) mover = nullptr;
  // Only a raw piece takes spice, and only once.
  if (!mover || mover->isSpiceMix) {
    engine::destroy(&gameObject());
    return;
  }
  mover->isSpiceMix = true;
  mover->spice = &gameObject();
  mover->OnSpiceMixed();
  onProcessor.apply(gameObject(), *grillObject);
  isProcessing = true;
}
