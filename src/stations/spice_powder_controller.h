#pragma once
// The spice jar. Spice is not counted as waste: it only finishes a leg or a paneer piece.

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class SpicePowderController : public StationDispenser {
 public:
  engine::Prefab spiceObject;

  void CreateNewSpice();

  static void reflect(engine::TypeBuilder<SpicePowderController>& t) {
    t.field("spiceObject", &SpicePowderController::spiceObject)
        .field("factoryId", &SpicePowderController::factoryId)
        .method("CreateNewSpice", &SpicePowderController::CreateNewSpice);
  }

 protected:
  void onPressed() override { CreateNewSpice(); }
};
