#pragma once
// A donut topping's bowl: cream (id 1) or chocolate (id 2).

#include "engine/reflect.h"
#include "stations/topping_dispenser.h"

class DonutIngreController : public ToppingDispenser {
 public:
  DonutIngreController() { namePrefix = "donut_"; }
  static void reflect(engine::TypeBuilder<DonutIngreController>& t) { reflectToppingDispenser(t); }
};
