/*
 * Hands out raw skewers through StationDispenser, adding its own method name and an onTaken()
 * step.
 */
#pragma once
// The tray of raw paneer skewers.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class PaneerTikkaController : public StationDispenser {
 public:
  void CreateNewPaneer() { take(); }

  static void reflect(engine::TypeBuilder<PaneerTikkaController>& t) {
    reflectDispenser(t);
    // paneerObject is the inherited item under another name.
    t.field("paneerObject", &StationDispenser::item).method("CreateNewPaneer", &PaneerTikkaController::CreateNewPaneer);
  }

 protected:
  void onTaken(engine::GameObject& piece) override;
};
