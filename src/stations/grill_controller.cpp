#include "stations/grill_controller.h"

#include "stations/station_pattern.h"

void GrillController::start() {
  showFire(false);
  setLight(0);
}

void GrillController::update() {
  showProgress();
  if (isOn && !isOverburned) {
    showFire(true);
    setLight(1);
  } else if (isWarm) {
    showFire(true);
    OpenCap();
    setLight(1);
  } else if (isOverburned) {
    setLight(2);
  } else {
    showFire(false);
    setLight(0);
    CloseCap();
  }
}

void GrillController::OpenCap() {
  if (gameObject().compareTag("BoilMachine") && cap) stations::setSprite(cap.get(), BoilCap_Open);
}

void GrillController::CloseCap() {
  if (gameObject().compareTag("BoilMachine") && cap) stations::setSprite(cap.get(), BoilCap_Close);
}

void GrillController::showFire(bool on) {
  if (stoveFire && stoveFire->activeSelf() != on) stoveFire->setActive(on);
}
