/*
 * Polls for a press on the spoon, then on each frame of the drag moves it and tests the pan under
 * the pointer. Laying a dosa does not end the drag, so one sweep can serve several pans; the
 * release restores position, angle and collider.
 */
#include "stations/dosa_spoon_mover.h"

#include "stations/kitchen_pan_controller.h"
#include "stations/station_pattern.h"

void DosaSpoonMover::start() { initPos = transform().position(); }

void DosaSpoonMover::update() {
  ManageClicke();
  if (isDraging) {
    FollowInputPosition();
    CheckForCollision();
  }
  // Let go, it goes back to its bowl (it only ever leaves it while carried).
  if (isDraging && !stations::anyPointerDown()) {
    isDraging = false;
    ResetPosition();
  }
}

void DosaSpoonMover::ManageClicke() {
  if (!stations::pressTest(gameObject(), "DosaSpoon") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  CreateHere();
}

void DosaSpoonMover::CreateHere() {
  PlaySound();
  transform().setLocalEulerAngles({0, 0, 30});
  isDraging = true;
  stations::liftForCarry(&gameObject(), true);
}

void DosaSpoonMover::FollowInputPosition() {
  // The spoon's own collider must be off, or the pointer test below could hit the spoon instead of
  // the pan.
  stations::setCollider(&gameObject(), false);
  transform().setPosition(stations::carriedAt(-0.3f, 0.3f, -0.3f));
}

void DosaSpoonMover::CheckForCollision() {
  engine::GameObject* hit = stations::pointerHit();
  if (!hit || !hit->compareTag("pan")) return;
  target = hit;
  // Checked on every frame of the sweep, so isEmpty is what keeps a pan in use from getting a
  // second dosa.
  if (auto* pan = hit->getComponent<KitchenPanController>(); pan && pan->isEmpty) pan->AddObject();
}

void DosaSpoonMover::ResetPosition() {
  stations::setCollider(&gameObject(), true);
  transform().setPosition(initPos);
  transform().setLocalEulerAngles({0, 0, 0});
  stations::liftForCarry(&gameObject(), false);
}

void DosaSpoonMover::PlaySound() { stations::playOn(&gameObject(), _sound); }
