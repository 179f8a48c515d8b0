/*
 * Picks the bowl's topping by _id and marks each piece taken with its bowl and _id.
 */
#include "stations/pizza_ingredient_controller.h"

#include "stations/pizza_ingredient_mover.h"
#include "stations/station_pattern.h"

void PizzaIngredientController::start() {
  // _id counts from 1: 3 picks entry 2, and an _id outside the list leaves item unchanged.
  if (_id >= 1 && _id <= static_cast<int>(ingredientList.size())) item = ingredientList[static_cast<size_t>(_id - 1)];
  StockedDispenser::start();
}

void PizzaIngredientController::onTaken(engine::GameObject& topping) {
  stations::setCollider(&topping, false);
  if (auto* m = topping.getComponent<PizzaIngredientMover>()) {
    m->_source = this;
    m->Ids = _id;
  }
}
