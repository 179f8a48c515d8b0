/*
 * Switches the station's object off as it wakes when the menu asks for none of its products.
 */
#include "frontend/restaurant_machine_hide.h"

void RestaurantMachineHide::awake() {
  if (!core::menuAsksFor(serves)) gameObject().setActive(false);
}
