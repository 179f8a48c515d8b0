/*
 * Passes the tray's factoryId on to each skewer taken from it.
 */
#include "stations/paneer_tikka_controller.h"

#include "stations/paneer_tikka_mover.h"

void PaneerTikkaController::onTaken(engine::GameObject& piece) {
  if (auto* m = piece.getComponent<PaneerTikkaMover>()) m->factoryId = factoryId;
}
