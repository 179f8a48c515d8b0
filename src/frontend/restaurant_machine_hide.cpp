/*
 * Switches the object off in awake unless the current level is in openLevelList; an empty list
 * hides it on every level.
 */
#include "frontend/restaurant_machine_hide.h"

#include <algorithm>

#include "core/globals.h"

void RestaurantMachineHide::awake() {
  bool open = std::find(openLevelList.begin(), openLevelList.end(), Globals::currentLavel) != openLevelList.end();
  if (!open) gameObject().setActive(false);
}
