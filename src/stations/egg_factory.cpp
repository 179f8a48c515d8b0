/*
 * Re-arming canCreate only while the button is up limits onPressed() to one egg per press.
 */
#include "stations/egg_factory.h"

#include "stations/station_pattern.h"

void EggFactory::update() {
  ManageClick();
  if (!stations::buttonHeld()) canCreate = true;
}

void EggFactory::onPressed() {
  if (!canCreate) return;
  canCreate = false;
  CreateNewEgg();
}
