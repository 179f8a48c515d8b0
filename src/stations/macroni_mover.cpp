/*
 * Carries a portion under the finger, decides at release whether it cooks or is lost, and times
 * the cooking. Each frame update runs the carry step, which works the lid through CheckForCollide;
 * letting go leads to the placement check, which starts processThis or destroys the portion. The
 * routine shares isEmpty, isOn and cookProgress with the cooker and ends in OnProcessCompleted.
 */
#include "stations/macroni_mover.h"

#include <algorithm>

#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "stations/carry.h"
#include "stations/macroni_controller.h"
#include "stations/macroni_cooker_controller.h"
#include "stations/station_pattern.h"

void MacroniMover::awake() {
  processorMachine = engine::findWithTag("MacroniCooker");
  // As a child of the cooker, the portion can be placed in the cooker's own coordinates by
  // processThis.
  if (processorMachine) transform().setParent(&processorMachine->transform(), true);
  helpingHand = engine::findObject("HelpHand");
}

MacroniCookerController* MacroniMover::cooker() const {
  return processorMachine ? processorMachine->getComponent<MacroniCookerController>() : nullptr;
}

namespace {
const stations::CarryStyle kCarry{{-0.8f, 0.8f, -0.5f}};
}

void MacroniMover::update() {
  // Letting go twice would take the portion's waste back twice.
  if (gameObject().destroyRequested()) return;
  if (stations::carryStep(gameObject(), isDragging, kCarry, !isProcessing && !isProcessed, !isProcessing,
                          [this] { CheckForCollide(); }) == stations::CarryStep::LetGo) {
    CheckForCorrectPlacementOnProcessor();
  }
}

void MacroniMover::CheckForCollide() {
  MacroniCookerController* c = cooker();
  if (!c || !c->isEmpty) return;  // a busy cooker's lid is left alone
  if (stations::distance(processorMachine.get(), &gameObject()) < minDeliveryDistance) {
    c->OpenCap();
  } else {
    c->CloseCap();
  }
}

void MacroniMover::CheckForCorrectPlacementOnProcessor() {
  isProcessing = isProcessed = false;
  MacroniCookerController* c = cooker();
  if (c && c->isEmpty && c->firstEmpty() >= 0) {
    // Strictly closer than the reach.
    if (stations::distance(processorMachine.get(), &gameObject()) < minDeliveryDistance) {
      // Stock is charged only here, so a portion dropped elsewhere costs none.
      if (MacroniController* src = _source.get()) src->useOne();
      c->isEmpty = false;
      startRoutine(processThis());
      return;
    }
    stations::addWaste(-1);
    engine::destroy(&gameObject());
    return;
  }
  // Busy cooking, or every serving place taken.
  if (c) {
    // An idle cooker gets here only when firstEmpty() is negative, hence "Full".
    stations::refuseInReach(processorMachine.get(), gameObject(), minDeliveryDistance,
                            c->isEmpty ? "GameScene.Full" : "GameScene.InUse");
  }
  stations::addWaste(-1);
  engine::destroy(&gameObject());
  // With all places taken the cooker is still idle, so CheckForCollide may have opened the lid.
  if (c) c->CloseCap();
}

engine::Routine MacroniMover::processThis() {
  MacroniCookerController* c = cooker();
  if (!c) co_return;
  const float cookTime = MacroniCookerController::processTimer;
  c->isOn = true;
  c->isEmpty = false;
  stations::setCollider(processorMachine.get(), false);
  transform().setLocalPosition({0, 0.84f, -0.15f});
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  c->playSfx();
  if (helpingHand) stations::setHandVisible(false);
  isProcessing = true;
  c->cookProgress = 0;
  float t = 0;
  // With cookTime 5, a frame of 0.1 s adds 0.02; the last step can pass 1, so the shown value is
  // capped. The cooker is looked up anew after each wait.
  while (t < 1) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime() / cookTime;
    if (MacroniCookerController* now = cooker()) now->cookProgress = std::min(t, 1.0f);
  }
  if (MacroniCookerController* now = cooker()) {
    now->isOn = false;
    now->cookProgress = -1;
  }
  OnProcessCompleted();
}

void MacroniMover::OnProcessCompleted() {
  stations::machineStep();
  if (MacroniCookerController* c = cooker()) c->OnMacroniCooked();
  engine::destroy(&gameObject());
}
