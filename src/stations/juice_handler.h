#pragma once
// A fruit basket: a press on it (tag "sideRequest", its own name, nothing in hand) hands out a
// fruit (a JuiceMover) to be carried into the fruit's juicer, with its `_sound`. No stock: the
// basket always shows full. The fruit, not the basket, raises the item-in-hand flag as it
// follows the finger.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class JuiceHandler : public StationDispenser {
 public:
  JuiceHandler() {
    pressTag = "sideRequest";
    raisesHandFlag = false;
  }

  void CreateNewObject() { take(); }

  static void reflect(engine::TypeBuilder<JuiceHandler>& t) {
    reflectDispenser(t);
    t.field("myObject", &StationDispenser::item);
  }
};
