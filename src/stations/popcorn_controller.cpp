/*
 * Runs a machine that makes its boxes in batches. A press starts a timed routine that lays the
 * boxes and names them by place, and itemServed counts those that leave. Each frame update()
 * handles the press first and then releases the machine if enough boxes are gone. isProcessing
 * therefore covers both the making and the wait for serving.
 */
#include "stations/popcorn_controller.h"

#include "engine/scene.h"
#include "stations/side_request_mover.h"
#include "stations/station_pattern.h"

using engine::GameObject;

void PopCornController::awake() {
  // A static outlives the level: the count of the level before would free this machine early.
  ServedPopCornCount = 0;
}

void PopCornController::start() {
  if (door) door->setActive(true);
  if (smoke) smoke->setActive(false);
  HelpingHand = engine::findObject("HelpHand");
}

void PopCornController::update() {
  ManageClick();
  if (ServedPopCornCount > 1) {
    // The count restarts at the release, not at the next press. With three boxes the machine is
    // free after the second, and the third then counts toward the next release.
    ServedPopCornCount = 0;
    isProcessing = false;
  }
}

void PopCornController::ManageClick() {
  if (!stations::pressTest(gameObject(), "popcornmaker")) return;
  if (stations::itemInHand()) return;
  if (!isProcessing) {
    ProcessPopcornCreation();
  } else {
    // Popping, or its boxes still waiting to be served.
    stations::refuse(&gameObject(), smoke && smoke->activeSelf() ? "GameScene.NotDone" : "GameScene.Full");
  }
}

void PopCornController::ProcessPopcornCreation() {
  if (HelpingHand) stations::setHandVisible(false);
  playSound();
  if (smoke) smoke->setActive(true);
  if (door) door->setActive(true);
  // Set before the routine waits, so a press during the making is refused instead of starting a
  // second batch.
  isProcessing = true;
  startRoutine(AddPopcornToStage());
}

GameObject* PopCornController::boxAt(int i) const {
  const std::string name = "popcorn" + std::to_string(i);
  for (GameObject* c : transform().children()) {
    // A box marked for destruction may still be a child; counting it would leave its place empty
    // in the new batch.
    if (c->name() == name && !c->destroyRequested()) return c;
  }
  return nullptr;
}

engine::Routine PopCornController::AddPopcornToStage() {
  co_await engine::seconds(burningTime);
  if (smoke) smoke->setActive(false);
  for (size_t i = 0; i < createPos.size(); ++i) {
    // A box still waiting from the batch before keeps its place; the new batch fills the rest.
    if (boxAt(static_cast<int>(i))) continue;
    GameObject* box = engine::instantiate(PopCorn, &gameObject());
    box->transform().setLocalPosition(createPos[i]);
    box->transform().setLocalEulerAngles({0, 180, 0});
    // boxAt finds boxes by this exact name: the box of place 1 must be "popcorn1" to keep its
    // place.
    box->setName("popcorn" + std::to_string(i));
    box->setTag("sideRequest");
    if (auto* m = box->getComponent<SideRequestMover>()) {
      m->needsProcess = true;
      m->isProcessed = true;
      m->originalReqId = productId;
      m->sideReqID = sideReqID;
      m->isPopCorn = true;
    }
    // Reached only for boxes newly laid, so one kept from an earlier batch is not counted twice.
    stations::addWaste(1);
  }
  if (HelpingHand) stations::machineStep();
}

void PopCornController::itemServed(GameObject& box) { ServedPopCornCount += 1; }

void PopCornController::playSound() { stations::playOn(&gameObject(), _popcornSound); }
