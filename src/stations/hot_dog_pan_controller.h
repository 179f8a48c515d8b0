#pragma once
// The hot-dog grill (tag "hotdoggrill"): a grill without fire, lid or current piece. It
// cooks with the grill's timers.

#include "engine/reflect.h"
#include "stations/station_processor.h"

class HotDogPanController : public StationProcessor {
 public:
  void update() override;

  static void reflect(engine::TypeBuilder<HotDogPanController>& t) { reflectStatus(t); }
};
