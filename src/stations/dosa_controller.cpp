/*
 * Heats a dosa on its pan and then lets it be carried to a plate. The first update starts
 * ProcessThis once; after that has set isWarm, and while isReadyToServe holds, each update looks
 * for a press that starts the carry. The carry ends on an empty plate, which frees the pan and
 * switches this component off, or back on the pan.
 */
#include "stations/dosa_controller.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/plate_controller.h"
#include "stations/carry.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/station_pattern.h"

void DosaController::awake() {
  serverPlate = engine::findWithTag("serverPlate");
  helpingHand = engine::findObject("HelpHand");
}

KitchenPanController* DosaController::pan() const {
  return _pan ? _pan->getComponent<KitchenPanController>() : nullptr;
}

void DosaController::update() {
  if (!isWarming) {
    isWarming = true;
    UpDateTutorial();
    startRoutine(ProcessThis());
  }
  if (isReadyToServe && isWarm) {
    if (!showTutorialToPlate) {
      showTutorialToPlate = true;
      UpDateTutorial();
    }
    ManageDragToPlate();
  }
}

engine::Routine DosaController::ProcessThis() {
  if (KitchenPanController* p = pan()) {
    p->ActivateSMOKE();
    p->playSfx(frysound);
    p->cookProgress = 0;
  }
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime() / processTime;
    // The last frame can overshoot, say 0.99 plus 0.02, so the pan is given at most 1. The pan is
    // looked up again after each wait because it may have gone meanwhile.
    if (KitchenPanController* p = pan()) p->cookProgress = std::min(t, 1.0f);
  }
  isWarm = true;
  if (AfterSprite) stations::setSprite(&gameObject(), AfterSprite);
  transform().setLocalScale(warmScale);
  if (KitchenPanController* p = pan()) {
    // A press must find the dosa, not the pan under it.
    stations::setCollider(&p->gameObject(), false);
    p->DeactivateSmoke();
    p->cookProgress = -1;
  }
}

void DosaController::ManageDragToPlate() {
  gameObject().setTag("ingredient");
  if (!stations::pressTest(gameObject(), "ingredient") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  target = serverPlate;
  // With its own collider on, the carried dosa could hide the plate from pointerHit in
  // UpdateTarget.
  stations::setCollider(&gameObject(), false);
  startRoutine(followInputTimeIndependent());
}

void DosaController::UpdateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("serverPlate")) {
    target = hit;
    serverPlate = hit;
  }
}

engine::Routine DosaController::followInputTimeIndependent() {
  co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { UpdateTarget(); });
  PlateController* plate = stations::emptyPlateInReach(target.get(), gameObject(), minDeliveryDistance);
  if (!plate) {
    stations::refuseOnFullPlate(target.get(), gameObject(), minDeliveryDistance);
    ResetThis();
    co_return;
  }
  plate->AddItem(gameObject(), {factoryID}, onPlate);
  if (KitchenPanController* p = pan()) {
    // Reverses the switch-off at the end of ProcessThis, so that the emptied pan can be pressed
    // again.
    stations::setCollider(&p->gameObject(), true);
    p->isEmpty = true;
    p->isReadyOnPan = false;
    p->newDosa = nullptr;
  }
  UpDateTutorial();
  setEnabled(false);
}

// isWarm stays true, so the dosa can be picked up again without a second heating; its collider
// must be back on for that press to find it.
void DosaController::ResetThis() {
  target = nullptr;
  if (_pan) onPan.apply(gameObject(), *_pan);
  stations::setCollider(&gameObject(), true);
}

void DosaController::UpDateTutorial() { stations::machineStep(); }
