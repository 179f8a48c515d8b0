#pragma once
// A lollipop of the stand: carried to a customer without a pick-up sound; served, it frees its
// hole in the stand, which grows a new one.

#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class LollypopController : public DirectDeliveryItem {
 public:
  int lollypopId = 0;  // its hole

  LollypopController() {
    carryOffset = {-0.8f, 0.8f, -1.1f};
    isDragging = true;
    countsWhileCarried = true;
  }

  static void reflect(engine::TypeBuilder<LollypopController>& t) {
    reflectItem(t);
    t.field("lollypopId", &LollypopController::lollypopId);
  }
};
