/*
 * Adapts SlotRack to one item: the constructor sets the name prefix, and the rack's filling is
 * offered under its own method names.
 */
#pragma once
// The watermelon rack: the coconut rack's rules with watermelon slices, named "waterMelon" +
// spot.

#include "engine/reflect.h"
#include "stations/slot_rack.h"

class WaterMelonController : public SlotRack {
 public:
  WaterMelonController() { namePrefix = "waterMelon"; }

  void SetInitialWaterMelon() { FillAllEmpty(); }
  void CreateNewWaterMelon() {
    // A negative index fills nothing; slot 0 is a valid spot.
    if (int slot = firstEmpty(); slot >= 0) Fill(slot);
  }

  static void reflect(engine::TypeBuilder<WaterMelonController>& t) {
    reflectRack(t);
    t.field("waterMelon", &SlotRack::item)
        .method("SetInitialWaterMelon", &WaterMelonController::SetInitialWaterMelon)
        .method("CreateNewWaterMelon", &WaterMelonController::CreateNewWaterMelon);
  }
};
