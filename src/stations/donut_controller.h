#pragma once
// The donut rack of ready glazed donuts ("donut_" and the place).

#include "engine/reflect.h"
#include "stations/display_rack.h"

class DonutController : public DisplayRack {
 public:
  DonutController() { namePrefix = "donut_"; }
  void SetInitialDonut() { SetInitial(); }
  void CreateNewDonut() { CreateNew(); }

  static void reflect(engine::TypeBuilder<DonutController>& t) {
    reflectRack(t);
    t.field("donut", &SlotRack::item)
        .method("SetInitialDonut", &DonutController::SetInitialDonut)
        .method("CreateNewDonut", &DonutController::CreateNewDonut);
  }
};
