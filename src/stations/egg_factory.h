#pragma once
// The egg box (tag "eggfactory"): a press while nothing is in hand takes out one egg, and holding
// the press takes no more; the next egg needs a new press. Eggs cost nothing: the box counts no
// waste. What the egg becomes is its template's: a shakshuka's egg or an egg for the frying pan.

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class EggFactory : public StationDispenser {
 public:
  bool canCreate = true;  // one egg per press

  void CreateNewEgg() { take(); }
  void PlaySound() { playSfx(); }

  void update() override;

  static void reflect(engine::TypeBuilder<EggFactory>& t) {
    reflectDispenser(t);
    t.field("egg", &StationDispenser::item)
        .method("CreateNewEgg", &EggFactory::CreateNewEgg)
        .method("PlaySound", &EggFactory::PlaySound);
  }

 protected:
  void onPressed() override;
};
