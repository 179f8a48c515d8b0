/*
 * Turns a press into a timed batch of fries for the rack's free places. Each accepted press starts
 * its own ProcessFrenchFry routine, so batches can overlap; frying_ counts them and keeps gfx
 * shown until the last one ends. onFilled then ties a portion to its slot, machine and product.
 */
#include "stations/french_fry_controller.h"

#include "engine/scene.h"
#include "engine/time.h"
#include "stations/french_fry_movers.h"
#include "stations/station_pattern.h"

void FrenchFryController::awake() { helpingHand = engine::findObject("HelpHand"); }

void FrenchFryController::start() {
  SlotRack::start();
  if (gfx) gfx->setActive(false);
}

void FrenchFryController::ManageClick() {
  if (!stations::pressTest(gameObject(), "FrenchFryMachine") || stations::itemInHand()) return;
  // The press only needs a free place and does not reserve it: with one place left, two presses
  // start two batches, and the first to finish fills it.
  if (firstEmpty() >= 0) {
    CreateNewFrenchFry();
  } else {
    stations::refuse(&gameObject(), "GameScene.Full");  // every portion place is taken
  }
}

void FrenchFryController::CreateNewFrenchFry() { startRoutine(ProcessFrenchFry()); }

engine::Routine FrenchFryController::ProcessFrenchFry() {
  frying_ += 1;
  if (gfx) gfx->setActive(true);
  playSfx();
  if (helpingHand) stations::setHandVisible(false);
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    // At 4 s, a 0.02 s frame adds 0.005, so a batch takes about 200 frames.
    t += engine::Time::deltaTime() / processTime;
  }
  frying_ -= 1;
  if (gfx && frying_ == 0) gfx->setActive(false);
  FillAllEmpty();
  if (helpingHand) stations::machineStep();
}

void FrenchFryController::onFilled(engine::GameObject& portion, int slot) {
  newFrenchFry = &portion;
  // One portion is one item taken out, the unit a customer takes back: a batch counts what it
  // made, so a batch that finds every place full adds nothing.
  stations::addWaste(1);
  if (auto* m = portion.getComponent<FrenchFryMovers>()) {
    m->_index = slot;
    m->_parent = &gameObject();
    m->productId = productId;
  }
}

void FrenchFryController::playSfx() { stations::playOn(&gameObject(), processSfx); }

void FrenchFryController::reflect(engine::TypeBuilder<FrenchFryController>& t) {
  reflectRack(t);
  t.field("frenchFry", &SlotRack::item)
      .field("gfx", &FrenchFryController::gfx)
      .field("processSfx", &FrenchFryController::processSfx)
      .field("processTime", &FrenchFryController::processTime, engine::positive("seconds"))
      .field("productId", &FrenchFryController::productId)
      .method("CreateNewFrenchFry", &FrenchFryController::CreateNewFrenchFry)
      .method("playSfx", &FrenchFryController::playSfx);
}
