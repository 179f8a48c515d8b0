#pragma once
// The hot-dog grill (tag "hotdoggrill"): a grill without fire, lid or current piece. It
// cooks with the grill's timers.

#include "engine/reflect.h"
#include "stations/grill_controller.h"
#include "stations/station_processor.h"

class HotDogPanController : public StationProcessor {
 public:
  float cookTime() const override { return GrillController::grillTimer; }
  void update() override;

  static void reflect(engine::TypeBuilder<HotDogPanController>& t) { reflectStatus(t); }
};
