/*
 * Shows the grill's status flags as fire, lid and light, once per frame. The flags are ranked:
 * cooking comes first, then warm, then burned, and idle is what remains. Only the idle branch puts
 * the fire out and closes the lid.
 */
#include "stations/grill_controller.h"

#include "engine/render.h"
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
    // Fire and lid are left alone here, so both keep the look the previous branch gave them.
    setLight(2);
  } else {
    showFire(false);
    setLight(0);
    CloseCap();
  }
}

void GrillController::OpenCap() { setCap(BoilCap_Open); }

void GrillController::CloseCap() { setCap(BoilCap_Close); }

void GrillController::setCap(const engine::Sprite& look) {
  // Plain grills reach this every frame too, and stop at the tag.
  if (!gameObject().compareTag("BoilMachine") || !cap) return;
  auto* r = cap->getComponent<engine::SpriteRenderer>();
  // The lid is set every frame it stays as it is: it clanks only when it moves.
  if (r && r->sprite != look && capSfx) playSfx(capSfx);
  stations::setSprite(cap.get(), look);
}

void GrillController::showFire(bool on) {
  if (stoveFire && stoveFire->activeSelf() != on) stoveFire->setActive(on);
}
