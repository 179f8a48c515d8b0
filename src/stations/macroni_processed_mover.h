#pragma once
// A ready serving of macaroni on one of the cooker's serving places: a direct-delivery item. It
// can be pressed whenever nothing is in hand, is carried straight to a customer and, served,
// frees its place in the cooker; refused, it goes back to its place.

#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class MacroniProcessedMover : public DirectDeliveryItem {
 public:
  int posIndex = 0;                         // its serving place
  engine::Ref<engine::GameObject> _parent;  // the cooker

  // Its press test runs whenever nothing is in hand, not only while a button is held.
  void update() override;

  static void reflect(engine::TypeBuilder<MacroniProcessedMover>& t) { reflectItem(t); }
};
