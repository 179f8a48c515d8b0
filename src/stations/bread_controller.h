#pragma once
// The bread bag: a stocked dispenser (purchase name "breadtoast"; its stock pictures are its
// parent's first children). A slice raises the item-in-hand flag itself and costs stock only
// once it is in the toaster.

#include "engine/reflect.h"
#include "stations/stocked_dispenser.h"

class BreadController : public StockedDispenser {
 public:
  BreadController() {
    purchaseName_ = "breadtoast";
    pressTag = "sideRequest";
    picturesOnParent = true;
    raisesHandFlag = false;
  }

  void CreateNewObject() { onPressed(); }

  void start() override;

  static void reflect(engine::TypeBuilder<BreadController>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("breadObject", &StationDispenser::item).method("CreateNewObject", &BreadController::CreateNewObject);
  }

 protected:
  void onTaken(engine::GameObject& slice) override;
};
