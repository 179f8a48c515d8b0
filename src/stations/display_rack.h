#pragma once
// A display rack of ready items (the ice cream cone rack, the donut rack): full at the start,
// each item named by its place (the rack's prefix and the place's digit). A served item frees
// its place, and a tap on the rack puts a new item in the first free one.
//
// The racks derive from it for their class names and template fields; their items are
// direct-delivery items whose templates give the product.

#include "stations/slot_rack.h"

class DisplayRack : public SlotRack {
 public:
  void ManageClick() { update(); }
  void SetInitial() { FillAllEmpty(); }
  void CreateNew() {
    if (int slot = firstEmpty(); slot >= 0) Fill(slot);
  }
};
