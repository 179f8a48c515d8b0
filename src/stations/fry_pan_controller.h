#pragma once
// The small frying pan (tag "frypan") an egg fries on. Only the egg changes isEmpty: the pan is
// taken from the moment an egg lands until that egg is served.

#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/station_processor.h"

class FryPanController : public StationProcessor {
 public:
  float processTime = 3;  // seconds an egg fries

  float cookTime() const override { return processTime; }
  void SetSmokeOn() { ActivateSmoke(); }
  void SetSmokeOff() { DeActivateSmoke(); }

  void update() override { showProgress(); }

  static void reflect(engine::TypeBuilder<FryPanController>& t) {
    reflectStatus(t);
    t.field("processTime", &FryPanController::processTime)
        .method("SetSmokeOn", &FryPanController::SetSmokeOn)
        .method("SetSmokeOff", &FryPanController::SetSmokeOff);
  }
};
