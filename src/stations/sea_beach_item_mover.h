#pragma once
// The beach snack (coconut, watermelon slice): a direct-delivery item that stands in a slot
// rack, the model of every direct-delivery family. Served, it frees its slot in its rack.

#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class SeaBeachItemMover : public DirectDeliveryItem {
 public:
  bool isWaterMelon = false, isCoconut = false;  // which rack it belongs to

  // A snack stands ready in its rack: it counts as taken out only while it is carried.
  SeaBeachItemMover() { countsWhileCarried = true; }

  static void reflect(engine::TypeBuilder<SeaBeachItemMover>& t) {
    reflectItem(t);
    t.field("isWaterMelon", &SeaBeachItemMover::isWaterMelon).field("isCoconut", &SeaBeachItemMover::isCoconut);
  }
};
