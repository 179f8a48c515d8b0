/*
 * Copies the tray's factoryId onto a leg that was taken out.
 */
#include "stations/chicken_leg_controller.h"

#include "stations/chicken_leg_mover.h"

void ChickenLegController::onTaken(engine::GameObject& leg) {
  if (auto* m = leg.getComponent<ChickenLegMover>()) m->factoryId = factoryId;
}
