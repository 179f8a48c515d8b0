#include "stations/pan_controller.h"

#include "core/globals.h"
#include "stations/station_pattern.h"

int PanController::placesFor(int level, bool tutorial) {
  if (tutorial || level < 6) return 1;
  if (level <= 15) return 2;
  return 3;
}

// Run before the first frame rather than at creation: the level controller decides whether
// this level is a tutorial when it is created, and creation order is scene order.
void PanController::start() {
  int keep = placesFor(Globals::currentLavel, stations::isTutorial());
  for (int i = 1; i <= 2 && i < gameObject().childCount(); ++i) {
    if (i >= keep) gameObject().child(i)->setActive(false);
  }
}
