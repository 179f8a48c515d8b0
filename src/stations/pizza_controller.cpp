/*
 * Links each base taken to this board, whose stock it charges on reaching a plate.
 */
#include "stations/pizza_controller.h"

#include "stations/pizza_mover.h"
#include "stations/station_pattern.h"

void PizzaController::onTaken(engine::GameObject& base) {
  stations::setCollider(&base, false);
  if (auto* m = base.getComponent<PizzaMover>()) m->_source = this;
}
