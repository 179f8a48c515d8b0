#pragma once
// The tray of raw chicken legs.

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class ChickenLegController : public StationDispenser {
 public:
  engine::Prefab chickenObject;

  void CreateNewChicken();

  static void reflect(engine::TypeBuilder<ChickenLegController>& t) {
    t.field("chickenObject", &ChickenLegController::chickenObject)
        .field("factoryId", &ChickenLegController::factoryId)
        .method("CreateNewChicken", &ChickenLegController::CreateNewChicken);
  }

 protected:
  void onPressed() override { CreateNewChicken(); }
};
