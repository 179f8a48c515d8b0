#include "stations/tea_pot_controller.h"

#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"
#include "stations/tea_cup_mover.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;

void TeaPotController::awake() { helpingHand = engine::findObject("HelpHand"); }

void TeaPotController::start() {
  initPos = transform().position();
  if (pourGo) pourGo->setActive(false);
  if (helpingHand) stations::setHandVisible(false);
}

void TeaPotController::update() {
  ManageClicke();
  // Held over a cup it pours, to the frame the finger comes up; let go, it goes back to its
  // place. It stays among the kitchen's stations while carried.
  const stations::CarryStyle pot{
      .offset = {-0.3f, 0.3f, -0.3f}, .aim = stations::AimAt::AfterMoving, .lifted = false, .toTheLastFrame = true};
  if (stations::carryStep(gameObject(), isDraging, pot, isDraging, true, [this] {
        stations::setCollider(&gameObject(), false);
        CheckForCollision();
      }) == stations::CarryStep::LetGo) {
    ResetPosition();
  }
}

void TeaPotController::ManageClicke() {
  if (isDraging || stations::itemInHand() || !stations::pressTest(gameObject(), "teapot")) return;
  CreateHere();
}

void TeaPotController::CreateHere() {
  PlaySound();
  transform().setLocalEulerAngles({0, 0, pourTilt});
  isDraging = true;
  stations::setItemInHand(true);
  pouredWhileHeld_ = false;
  if (helpingHand && stations::isTutorial()) stations::setHandVisible(false);
}

void TeaPotController::ResetPosition() {
  if (pourGo) pourGo->setActive(false);
  stations::setCollider(&gameObject(), true);
  transform().setPosition(initPos);
  transform().setLocalEulerAngles({0, 0, 0});
  // Let go before a cup was full: the hand, hidden while the pot was held, shows the way again.
  if (helpingHand && stations::isTutorial() && !pouredWhileHeld_) stations::setHandVisible(true);
}

void TeaPotController::CheckForCollision() {
  GameObject* hit = stations::pointerHit();
  if (hit && hit->name() == "DummyCup1") {
    StartMakingTea1();
  } else if (hit && hit->name() == "DummyCup2") {
    StartMakingTea2();
  } else if (pourGo) {
    pourGo->setActive(false);
  }
}

void TeaPotController::StartMakingTea1() { pourInto(cup1.get()); }
void TeaPotController::StartMakingTea2() { pourInto(cup2.get()); }

void TeaPotController::pourInto(TeaCupMover* cup) {
  if (!cup) return;
  if (!cup->isReady && cup->fillingCount >= static_cast<float>(fullAfter)) {
    if (pourGo) pourGo->setActive(false);
    cup->isReady = true;
    if (cup->lable) cup->lable->setActive(true);
    cup->ShowFilling(static_cast<float>(fullAfter));
    // Poured: the tea counts on the waste counter until a customer takes it.
    stations::addWaste(1);
    pouredWhileHeld_ = true;
    if (helpingHand && stations::isTutorial()) {
      if (auto* hand = helpingHand->getComponent<HelpHandController>()) {
        hand->currentStep += 1;
        hand->OnStepCompleted();
      }
      stations::setHandVisible(true);
    }
  } else if (cup->isReady) {
    stations::refuse(&cup->gameObject(), "GameScene.Full");  // a full cup takes no more
  } else if (cup->fillingCount < static_cast<float>(fullAfter)) {
    cup->fillingCount += 1;
    cup->ShowFilling(static_cast<float>(fullAfter));
    if (pourGo) pourGo->setActive(true);
    stations::playOn(&gameObject(), pourSfx);
  }
}

void TeaPotController::PlaySound() { stations::playOn(&gameObject(), _sound); }
