#include "stations/paneer_tikka_controller.h"

#include "stations/paneer_tikka_mover.h"

void PaneerTikkaController::CreateNewPaneer() {
  engine::GameObject* g = spawn(paneerObject, "Paneer_", 1);
  if (auto* m = g->getComponent<PaneerTikkaMover>()) m->factoryId = factoryId;
}
