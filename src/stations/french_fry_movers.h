#pragma once
// A portion of french fries at its place on the fry machine, carried straight onto a customer;
// served, it frees its place, refused it goes back there. Its machine counted it as taken out:
// where a customer's acceptance does not take it off the waste counter (the bakery), the
// portion does.

#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class FrenchFryMovers : public DirectDeliveryItem {
 public:
  int _index = -1;                          // its place on the machine
  engine::Ref<engine::GameObject> _parent;  // the machine

  FrenchFryMovers() { carryOffset = {-0.8f, 0.8f, -1.1f}; }

  void OnCorrectlyServed() override;

  static void reflect(engine::TypeBuilder<FrenchFryMovers>& t) { reflectItem(t); }
};
