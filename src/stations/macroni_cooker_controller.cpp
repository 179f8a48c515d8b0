/*
 * Shows the cooker's state each frame and, once a portion is cooked, runs the timed steps that set
 * out a serving. The isOn flag drives lid and button, while cookProgress drives the bar.
 * ProcessAfterCook ends by resetting the flags and switching the collider on.
 */
#include "stations/macroni_cooker_controller.h"

#include "stations/macroni_processed_mover.h"
#include "stations/station_pattern.h"

void MacroniCookerController::update() {
  if (isOn) {
    if (capObject) stations::setSprite(capObject.get(), capProcessing);
    if (buttonObject) stations::setSprite(buttonObject.get(), redButton);
  } else if (buttonObject) {
    // The lid keeps its last look.
    stations::setSprite(buttonObject.get(), greenButton);
  }
  if (progressBar) {
    // A negative progress means nothing is cooking and hides the bar; 0 already shows it,
    // unfilled.
    bool on = cookProgress >= 0;
    if (progressBar->activeSelf() != on) progressBar->setActive(on);
    if (engine::GameObject* fill = on ? progressBar->findChild("Fill") : nullptr) {
      engine::Vec3 s = fill->transform().localScale();
      // Only the width changes: progress 0.5 gives an x scale of 0.5.
      fill->transform().setLocalScale({cookProgress, s.y, s.z});
    }
  }
}

void MacroniCookerController::OpenCap() {
  if (capObject) stations::setSprite(capObject.get(), capOpen);
}

void MacroniCookerController::CloseCap() {
  if (capObject) stations::setSprite(capObject.get(), capClose);
}

void MacroniCookerController::playSfx() { stations::playOn(&gameObject(), processSfx); }

void MacroniCookerController::OnMacroniCooked() { startRoutine(ProcessAfterCook()); }

engine::Routine MacroniCookerController::ProcessAfterCook() {
  OpenCap();
  stations::playOn(&gameObject(), lidSfx);
  co_await engine::seconds(0.3);
  // The portion was taken only while a place was free; if none is free now, nothing comes out.
  if (int place = firstEmpty(); place >= 0) Fill(place);
  co_await engine::seconds(0.3);
  // The cooker counts as empty only now, about 0.6 seconds after cooking ended.
  isEmpty = true;
  // Must be cleared along with closing the lid, or the next update would put capProcessing back
  // over it.
  isOn = false;
  stations::setCollider(&gameObject(), true);
  CloseCap();
}

void MacroniCookerController::onFilled(engine::GameObject& serving, int slot) {
  if (auto* m = serving.getComponent<MacroniProcessedMover>()) {
    // Slot and cooker together tell the serving which place it occupies.
    m->posIndex = slot;
    m->_parent = &gameObject();
  }
}
