#include "stations/chicken_leg_controller.h"

#include "stations/chicken_leg_mover.h"

void ChickenLegController::CreateNewChicken() {
  engine::GameObject* g = spawn(chickenObject, "Chicken_", 1);
  if (auto* m = g->getComponent<ChickenLegMover>()) m->factoryId = factoryId;
}
