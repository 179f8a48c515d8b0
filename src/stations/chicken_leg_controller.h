/*
 * Hands out legs through the shared dispenser's take and passes the tray's id on to them.
 */
#pragma once
// The tray of raw chicken legs.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class ChickenLegController : public StationDispenser {
 public:
  void CreateNewChicken() { take(); }

  static void reflect(engine::TypeBuilder<ChickenLegController>& t) {
    reflectDispenser(t);
    t.field("chickenObject", &StationDispenser::item)
        .method("CreateNewChicken", &ChickenLegController::CreateNewChicken);
  }

 protected:
  // A leg without a ChickenLegMover is left as it is.
  void onTaken(engine::GameObject& leg) override;
};
