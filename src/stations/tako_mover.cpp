/*
 * Follows a taco shell from the tray until it lands on a plate or is destroyed. update hands
 * UpDateTarget to carryStep to note the plate under the pointer, and letting go runs PlaceToPlate,
 * which judges the drop by that plate.
 */
#include "stations/tako_mover.h"

#include "engine/scene.h"
#include "levelplay/plate_controller.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"
#include "stations/tako_shell_controller.h"

void TakoMover::awake() {
  helpingHand = engine::findObject("HelpHand");
  serverPlate = engine::findWithTag("serverPlate");
  target = serverPlate;
  initScale = transform().localScale();
}

void TakoMover::update() {
  // A shell already marked for destruction must not be dropped a second time.
  if (isPlaced || gameObject().destroyRequested()) return;
  // Out of its tray under the finger from the start, to a plate.
  const stations::CarryStyle shell{.offset = {-0.8f, 0.8f, -0.5f}, .setsHand = false, .clearsHand = false};
  if (stations::carryStep(gameObject(), carried_, shell, true, true, [this] { UpDateTarget(); }) ==
      stations::CarryStep::LetGo) {
    PlaceToPlate();
  }
}

void TakoMover::UpDateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  // Off a plate the last one noted is kept, so the distance test in PlaceToPlate decides whether
  // the drop counts.
  if (hit && hit->compareTag("serverPlate")) {
    target = hit;
    serverPlate = hit;
  }
}

void TakoMover::PlaceToPlate() {
  PlateController* plate = stations::plateOf(serverPlate.get());
  if (!plate || stations::distance(serverPlate.get(), &gameObject()) >= minDeliveryDistance || plate->itemOnPlate > 0) {
    // The tray's stock is charged only for a shell that lands on a plate.
    if (plate && plate->itemOnPlate > 0)
      stations::refuseInReach(serverPlate.get(), gameObject(), minDeliveryDistance, "GameScene.NeedsEmptyPlate");
    stations::addWaste(-1);
    engine::destroy(&gameObject());
    return;
  }
  plate->AddItem(gameObject(), plateIds, onPlate);
  isPlaced = true;
  gameObject().setTag("TacoSkull");
  // The tray sets _source in onTaken; a shell without one lands without charging any stock.
  if (_source) _source->useOne();
  DoTutorialStuff();
}

void TakoMover::DoTutorialStuff() { stations::tutorialStep(); }

void TakoMover::OnCompleteMaking() {
  // Without an afterSprite the shell keeps its look, but the tutorial step is still reported.
  if (afterSprite) stations::setSprite(&gameObject(), afterSprite);
  DoTutorialStuff();
}
