#pragma once
// The tray of raw squids: a press while nothing is in hand takes one out. The squid raises the
// item-in-hand flag itself and is counted as waste only once it lies on a pan.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class SquidController : public StationDispenser {
 public:
  void CreateNewSquid() { take(); }

  static void reflect(engine::TypeBuilder<SquidController>& t) {
    reflectDispenser(t);
    t.field("chickenObject", &StationDispenser::item).method("CreateNewSquid", &SquidController::CreateNewSquid);
  }
};
