#pragma once
// A box of the slot popcorn machine: a direct-delivery item that can be taken only once it is
// made, and that frees its spot on the machine when served.

#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class PopCornMover : public DirectDeliveryItem {
 public:
  bool isReadyToServe = false;
  int _index = 0;  // its spot on the machine

  PopCornMover() {
    carryOffset = {-0.8f, 0.8f, -1.1f};
    isDragging = true;
  }

  static void reflect(engine::TypeBuilder<PopCornMover>& t) {
    reflectItem(t);
    t.field("isReadyToServe", &PopCornMover::isReadyToServe);
  }

 protected:
  bool pickUpAllowed() const override { return isReadyToServe; }
};
