#pragma once
// A dispenser of plain items with no stock (a bowl of garnish): a press on it (tag "ingredient",
// its own name, nothing in hand) makes entry `id` of its list under the finger, an uncooked
// plate piece (a ProductMover) to be carried onto a plate. No stock, no pause between items.
//
//   SideRequestFactory:
//     ingredientList: [null, null, null, null, null, {prefab: sea/items/Leaf}]
//     id: 6
//     _sound: {sound: sfx/sea_pick_garnish}

#include <vector>

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class SideRequestFactory : public StationDispenser {
 public:
  std::vector<engine::Prefab> ingredientList;  // entry i = id i + 1
  int id = 0;

  SideRequestFactory();

  void awake() override;

  static void reflect(engine::TypeBuilder<SideRequestFactory>& t) {
    reflectPress(t);
    t.field("ingredientList", &SideRequestFactory::ingredientList)
        .field("id", &SideRequestFactory::id)
        .field("_sound", &StationDispenser::_sound);
  }

 protected:
  void onTaken(engine::GameObject& made) override;
};
