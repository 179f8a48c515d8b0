#pragma once
// The donut station's box of raw donuts: a press takes one out under the finger ("donut_" and a
// number), and it counts as taken until it is served or dropped.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class BakeryDonutController : public StationDispenser {
 public:
  BakeryDonutController() {
    pressTag = "sideRequest";
    namePrefix = "donut_";
  }

  void CreateNewObject() { take(); }

  static void reflect(engine::TypeBuilder<BakeryDonutController>& t) {
    reflectDispenser(t);
    t.field("donut", &StationDispenser::item).method("CreateNewObject", &BakeryDonutController::CreateNewObject);
  }
};
