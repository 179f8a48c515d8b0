#pragma once
// The milk crate: a press on it (tag "milk", its own name, nothing in hand) hands out a milk
// packet under the finger (a MilkMover). No stock: the crate always shows full.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class MilkController : public engine::Component {
 public:
  engine::Prefab milkPacket;
  engine::Sound _sound;

  void ManageClicke();
  void CreateHere();
  void PlaySound();

  void update() override { ManageClicke(); }

  static void reflect(engine::TypeBuilder<MilkController>& t) {
    t.field("milkPacket", &MilkController::milkPacket)
        .field("_sound", &MilkController::_sound)
        .method("CreateHere", &MilkController::CreateHere);
  }
};
