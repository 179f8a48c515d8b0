#pragma once
// The coconut rack: numbered holders, full at the start; a served coconut frees its holder and
// a tap on the rack (tag "sideRequest", its own name) fills the lowest empty one. Its coconuts
// are named "coconut_" + holder.

#include "engine/reflect.h"
#include "stations/slot_rack.h"

class CoconutFactoryController : public SlotRack {
 public:
  CoconutFactoryController() { namePrefix = "coconut_"; }

  void SetInitialCoconut() { FillAllEmpty(); }
  void CreateNewCoconut() {
    if (int slot = firstEmpty(); slot >= 0) Fill(slot);
  }

  static void reflect(engine::TypeBuilder<CoconutFactoryController>& t) {
    reflectRack(t);
    t.field("coconut", &SlotRack::item)
        .method("SetInitialCoconut", &CoconutFactoryController::SetInitialCoconut)
        .method("CreateNewCoconut", &CoconutFactoryController::CreateNewCoconut);
  }
};
