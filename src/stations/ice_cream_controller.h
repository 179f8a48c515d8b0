/*
 * Fits the general display rack to ice cream: the constructor sets the name prefix, the two
 * methods forward to the rack's own filling calls, and reflection exposes the inherited item field
 * as "iceCream".
 */
#pragma once
// The ice cream cone rack ("iceCream_" and the place).

#include "engine/reflect.h"
#include "stations/display_rack.h"

class IceCreamController : public DisplayRack {
 public:
  IceCreamController() { namePrefix = "iceCream_"; }
  void SetInitialIceCream() { SetInitial(); }
  void CreateNewIceCream() { CreateNew(); }

  static void reflect(engine::TypeBuilder<IceCreamController>& t) {
    reflectRack(t);
    t.field("iceCream", &SlotRack::item)
        .method("SetInitialIceCream", &IceCreamController::SetInitialIceCream)
        .method("CreateNewIceCream", &IceCreamController::CreateNewIceCream);
  }
};
