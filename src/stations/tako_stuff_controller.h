#pragma once
// The tray of taco filling. The filling raises the item-in-hand flag itself as soon as it
// follows the finger.

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class TakoStuffController : public StationDispenser {
 public:
  engine::Prefab takoStuffObject;

  void CreateNewTakoStuff();

  static void reflect(engine::TypeBuilder<TakoStuffController>& t) {
    t.field("takoStuffObject", &TakoStuffController::takoStuffObject)
        .field("factoryId", &TakoStuffController::factoryId)
        .method("CreateNewTakoStuff", &TakoStuffController::CreateNewTakoStuff);
  }

 protected:
  void onPressed() override { CreateNewTakoStuff(); }
  bool raisesHandFlag() const override { return false; }
};
