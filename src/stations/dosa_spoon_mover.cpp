#include "stations/dosa_spoon_mover.h"

#include "stations/carry.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/station_pattern.h"

void DosaSpoonMover::start() { initPos = transform().position(); }

void DosaSpoonMover::update() {
  ManageClicke();
  // From its bowl over the pans, to the frame the finger comes up (batter poured as it passes);
  // let go, it goes back to its bowl. The level controller lowers the flag.
  const stations::CarryStyle spoon{.offset = {-0.3f, 0.3f, -0.3f},
                                   .setsHand = false,
                                   .clearsHand = false,
                                   .aim = stations::AimAt::AfterMoving,
                                   .toTheLastFrame = true};
  if (stations::carryStep(gameObject(), isDraging, spoon, isDraging, true, [this] {
        stations::setCollider(&gameObject(), false);
        CheckForCollision();
      }) == stations::CarryStep::LetGo) {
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
}

void DosaSpoonMover::PlaySound() { stations::playOn(&gameObject(), _sound); }
