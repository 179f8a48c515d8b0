#include "stations/coffee_maker_controller.h"

#include "stations/station_pattern.h"

void CoffeeMakerController::start() { show(false); }

void CoffeeMakerController::update() { show(isOn); }

void CoffeeMakerController::playSfx() { stations::playOn(&gameObject(), processSfx); }

void CoffeeMakerController::show(bool on) {
  size_t i = on ? 1 : 0;
  if (lightGO && i < statusMat.size()) stations::setSprite(lightGO.get(), statusMat[i]);
  if (pourGO && pourGO->activeSelf() != on) pourGO->setActive(on);
}
