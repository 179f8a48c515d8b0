#pragma once
// The tray of taco filling. The filling raises the item-in-hand flag itself as soon as it
// follows the finger.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class TakoStuffController : public StationDispenser {
 public:
  void CreateNewTakoStuff() { take(); }

  static void reflect(engine::TypeBuilder<TakoStuffController>& t) {
    reflectDispenser(t);
    t.field("takoStuffObject", &StationDispenser::item)
        .method("CreateNewTakoStuff", &TakoStuffController::CreateNewTakoStuff);
  }
};
