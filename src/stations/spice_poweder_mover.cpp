#include "stations/spice_poweder_mover.h"

#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/cook_and_serve_mover.h"
#include "stations/station_pattern.h"
#include "stations/station_processor.h"

void SpicePowederMover::awake() {
  initScale = transform().localScale();
  target = engine::findWithTag(processorTag);
}

void SpicePowederMover::update() {
  if (isProcessing || gameObject().destroyRequested()) return;
  // Made under the finger and drawn bigger while carried. Letting go lowers no flag here: the
  // level controller lowers it in the same frame.
  const stations::CarryStyle pinch{
      .offset = {-0.5f, 0.5f, -0.5f}, .restScale = &initScale, .scale = 1.5f, .clearsHand = false};
  if (stations::carryStep(gameObject(), isDragging, pinch, true, true, [this] { UpDateTarget(); }) ==
      stations::CarryStep::LetGo) {
    checkCorrectPlacementOnProcessor();
  }
}

void SpicePowederMover::UpDateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag(processorTag)) target = hit;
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
    stations::refuse(grillObject, mover ? "GameScene.AlreadySpiced" : "GameScene.SpiceNeedsPiece");
    engine::destroy(&gameObject());
    return;
  }
  mover->isSpiceMix = true;
  mover->spice = &gameObject();
  mover->OnSpiceMixed();
  onProcessor.apply(gameObject(), *grillObject);
  isProcessing = true;
}
