#pragma once
// The pot of shakshuka sauce: a press while nothing is in hand ladles out a base. The base
// raises the item-in-hand flag itself and counts its own waste.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class ShakshukaController : public StationDispenser {
 public:
  void CreateNewIngredient() { take(); }

  static void reflect(engine::TypeBuilder<ShakshukaController>& t) {
    reflectDispenser(t);
    t.field("shakshukaObect", &StationDispenser::item)
        .method("CreateNewIngredient", &ShakshukaController::CreateNewIngredient);
  }
};
