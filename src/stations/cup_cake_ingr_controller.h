#pragma once
// A cupcake topping's bowl or jar: batter (id 1), cream (id 2) or gems (id 3).

#include "engine/reflect.h"
#include "stations/topping_dispenser.h"

class CupCakeIngrController : public ToppingDispenser {
 public:
  CupCakeIngrController() { namePrefix = "cupCakeIngred_"; }
  static void reflect(engine::TypeBuilder<CupCakeIngrController>& t) { reflectToppingDispenser(t); }
};
