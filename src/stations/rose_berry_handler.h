#pragma once
// The rose berry tray: full at the start; its berries are served one by one, and after every
// third served (or once it is empty, for a tray of fewer places) it fills every empty place at
// once.
//
//   RoseBerryHandler:
//     roseBerry: {prefab: sea/items/RoseBerry}
//     emptyPositions: [[-0.45, 0.2, -0.1], [0, 0.2, -0.1], [0.45, 0.2, -0.1]]
//     productId: sea_beach/2

#include "core/catalogue.h"
#include "engine/reflect.h"
#include "stations/slot_rack.h"

class RoseBerryHandler : public SlotRack {
 public:
  core::ProductNumber productId;

  RoseBerryHandler() {
    namePrefix = "Roseberry";
    refill = "afterServes";
    refillAfter = 3;
  }

  void Refill() { FillAllEmpty(); }

  static void reflect(engine::TypeBuilder<RoseBerryHandler>& t) {
    t.field("roseBerry", &SlotRack::item)
        .field("emptyPos", &SlotRack::emptyPos)
        .field("emptyPositions", &SlotRack::emptyPositions)
        .field("productId", &RoseBerryHandler::productId)
        .field("counter", &SlotRack::refillAfter)
        .method("Refill", &RoseBerryHandler::Refill);
  }

 protected:
  void onFilled(engine::GameObject& made, int slot) override;
};
