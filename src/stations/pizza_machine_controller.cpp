/*
 * Shows each oven slot's state on its door, finds a free slot and plays sounds; PizzaMover claims
 * and frees the slots.
 */
#include "stations/pizza_machine_controller.h"

#include "stations/station_pattern.h"

void PizzaMachineController::UpdateDoorSprite() {
  for (size_t i = 0; i < doorList.size() && i < emptyPos.size(); ++i) {
    if (doorList[i]) stations::setSprite(doorList[i].get(), emptyPos[i] ? doorOpen : doorClose);
  }
}

// With emptyPos {false, true, true} the result is 1.
int PizzaMachineController::GetFreeIndex() const {
  for (size_t i = 0; i < emptyPos.size(); ++i) {
    if (emptyPos[i]) return static_cast<int>(i);
  }
  return -1;
}

void PizzaMachineController::playSfx(const engine::Sound& _sfx) { stations::playOn(&gameObject(), _sfx); }
