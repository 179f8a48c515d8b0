/*
 * Gives a taken topping the dispenser's id if it has a ToppingMover.
 */
#include "stations/topping_dispenser.h"

#include "stations/topping_mover.h"

void ToppingDispenser::onTaken(engine::GameObject& topping) {
  if (auto* m = topping.getComponent<ToppingMover>()) m->id = id;
}
