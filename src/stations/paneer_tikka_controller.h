#pragma once
// The tray of raw paneer skewers.

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class PaneerTikkaController : public StationDispenser {
 public:
  engine::Prefab paneerObject;

  void CreateNewPaneer();

  static void reflect(engine::TypeBuilder<PaneerTikkaController>& t) {
    t.field("paneerObject", &PaneerTikkaController::paneerObject)
        .field("factoryId", &PaneerTikkaController::factoryId)
        .method("CreateNewPaneer", &PaneerTikkaController::CreateNewPaneer);
  }

 protected:
  void onPressed() override { CreateNewPaneer(); }
};
