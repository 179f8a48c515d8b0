/*
 * Shows the status flags as a light each frame; warm outranks burned.
 */
#include "stations/hot_dog_pan_controller.h"

void HotDogPanController::update() {
  showProgress();
  if ((isOn && !isOverburned) || isWarm) {
    setLight(1);
  } else if (isOverburned) {
    setLight(2);
  } else {
    setLight(0);
  }
}
