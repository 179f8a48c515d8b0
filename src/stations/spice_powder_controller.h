#pragma once
// The spice jar. Spice is not counted as waste: it only finishes a leg or a paneer piece.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class SpicePowderController : public StationDispenser {
 public:
  void CreateNewSpice() { take(); }

  static void reflect(engine::TypeBuilder<SpicePowderController>& t) {
    reflectDispenser(t);
    t.field("spiceObject", &StationDispenser::item).method("CreateNewSpice", &SpicePowderController::CreateNewSpice);
  }
};
