/*
 * Sets up the shared carry, fry and serve flow for an item that is finished on its plate, and runs
 * the two topping steps there. The base class calls the hooks: plateAccepts decides the drop, and
 * serveOnto leads to SetPositionOnPlate, which frees the pan and opens the cream step. Cream opens
 * the chocolate step, and chocolate registers the dish with the plate. The two ready flags keep
 * that order: a topping out of turn does nothing.
 */
#include "stations/bakery_donut_mover.h"

#include "levelplay/plate_controller.h"
#include "stations/station_pattern.h"
#include "stations/station_processor.h"

BakeryDonutMover::BakeryDonutMover() {
  processorTag = "pan";
  rawCarry = {-0.2f, 0.2f, -0.9f};
  rawCarryScale = 1.2f;
  wasteOnPlace = 0;  // counted once, when it was taken out
  cookSeconds = 3;
  burns = false;
  stepsTutorialOnPlace = false;  // the hand hides while it fries
  handSteps = true;
}

void BakeryDonutMover::awake() {
  CookAndServeMover::awake();
  // showCooked reads index 1 only, so the raw entry can stay empty.
  stateSprite = {engine::Sprite{}, cookedSprite};
}

// Tests the counter that SetPositionOnPlate raises, not the list of products: a donut still being
// decorated is not listed yet.
bool BakeryDonutMover::plateAccepts(const PlateController& onto) const { return onto.itemOnPlate == 0; }

void BakeryDonutMover::SetPositionOnPlate(PlateController& onto) {
  gameObject().setTag("deliveryQueueItem");
  if (StationProcessor* pan = processor()) {
    pan->isEmpty = true;
    pan->isOn = false;
    pan->burnProgress = -1;
    // Cleared only while the claim is still this donut's, so another piece's claim on the pan
    // survives.
    if (pan->currentObject == &gameObject()) pan->currentObject = nullptr;
    stations::setCollider(&pan->gameObject(), true);
  }
  onPlate.apply(gameObject(), onto.gameObject());
  plate = &onto.gameObject();
  // The donut takes the presses now, and the plate stays put until the donut is finished.
  stations::setCollider(&gameObject(), true);
  stations::setCollider(&onto.gameObject(), false);
  readyForCream = true;
  gameObject().setTag("targetDonut");
  tutorialStep();
  onto.itemOnPlate += 1;
}

void BakeryDonutMover::AddCreamToDonut() {
  if (!readyForCream) return;
  tutorialStep();
  stations::setSprite(&gameObject(), creamDonutSprite);
  readyForCream = false;
  readyForchoklate = true;
}

void BakeryDonutMover::AddChocklateToDonut() {
  if (!readyForchoklate) return;
  tutorialStep();
  stations::setSprite(&gameObject(), chocklateDonutSprite);
  readyForCream = false;
  readyForchoklate = false;
  // With the plate gone, the donut keeps its chocolate look and only the registration is skipped.
  PlateController* onto = stations::plateOf(plate.get());
  if (!onto) return;
  // Now a dish on the plate: counted, listed, its ingredient on the plate, the plate free to go.
  onto->AddItem(gameObject(), plateIds, onPlate);
  stations::setCollider(&onto->gameObject(), true);
}

void BakeryDonutMover::reflect(engine::TypeBuilder<BakeryDonutMover>& t) {
  reflectCommon(t);
  t.field("readyForCream", &BakeryDonutMover::readyForCream)
      .field("readyForchoklate", &BakeryDonutMover::readyForchoklate)
      .field("cookedSprite", &BakeryDonutMover::cookedSprite)
      .field("creamDonutSprite", &BakeryDonutMover::creamDonutSprite)
      .field("chocklateDonutSprite", &BakeryDonutMover::chocklateDonutSprite)
      .field("processTime", &CookAndServeMover::cookSeconds, engine::positive("seconds"))
      .method("AddCreamToDonut", &BakeryDonutMover::AddCreamToDonut)
      .method("AddChocklateToDonut", &BakeryDonutMover::AddChocklateToDonut)
      .method("DoHelpingStuff", &BakeryDonutMover::DoHelpingStuff)
      .method("SetPositionOnPan", &CookAndServeMover::PlaceToPan)
      .method("CheckPlacedOnPan", &CookAndServeMover::CheckForCorrectPlacementOnProcessor)
      .method("OnProcessComplete", &CookAndServeMover::OnProcessCompleted);
}
