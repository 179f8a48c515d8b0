#pragma once
// A fruit basket: a press on it (tag "sideRequest", its own name, nothing in hand) hands out a
// fruit (a JuiceMover) to be carried into the fruit's juicer. No stock: the basket always shows
// full. The fruit, not the basket, raises the item-in-hand flag as it follows the finger.

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class JuiceHandler : public StationDispenser {
 public:
  engine::Sound _sound;

  JuiceHandler() {
    pressTag = "sideRequest";
    raisesHandFlag = false;
  }

  void CreateNewObject() { take(); }
  void playSfx();

  static void reflect(engine::TypeBuilder<JuiceHandler>& t) {
    reflectDispenser(t);
    t.field("myObject", &StationDispenser::item).field("_sound", &JuiceHandler::_sound);
  }

 protected:
  void onTaken(engine::GameObject& fruit) override;
};
