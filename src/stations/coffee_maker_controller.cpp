#include "stations/coffee_maker_controller.h"

#include "engine/ui.h"
#include "stations/station_pattern.h"

void CoffeeMakerController::start() {
  TimedMachine::start();
  show(false);
}

// The cups that stand in it may switch it on themselves, so its look follows isOn.
void CoffeeMakerController::update() {
  TimedMachine::update();
  show(isOn);
}

void CoffeeMakerController::show(bool on) {
  size_t i = on ? 1 : 0;
  if (lightGO && i < statusMat.size()) stations::setSprite(lightGO.get(), statusMat[i]);
  if (pourGO && pourGO->activeSelf() != on) pourGO->setActive(on);
}

void CoffeeMakerController::onWorking(bool on) {
  auto* pulse = getComponent<engine::TweenScale>();
  if (!pulse) return;
  pulse->resetToBeginning();
  if (on) {
    pulse->play();
  } else {
    pulse->setEnabled(false);
  }
}
