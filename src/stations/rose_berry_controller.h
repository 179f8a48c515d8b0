#pragma once
// A rose berry of the tray: carried to a customer without a pick-up sound; served, it frees its
// place on the tray and counts towards the tray's next refill.

#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class RoseBerryController : public DirectDeliveryItem {
 public:
  int _index = 0;                           // its place on the tray
  engine::Ref<engine::GameObject> _parent;  // the tray

  RoseBerryController() {
    carryOffset = {-0.8f, 0.8f, -1.1f};
    isDragging = true;
    countsWhileCarried = true;
  }

  static void reflect(engine::TypeBuilder<RoseBerryController>& t) { reflectItem(t); }
};
