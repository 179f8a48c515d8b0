#pragma once
// A shakshuka: the sauce base waits on its pan, fire on, until an egg lands on it (as the chicken
// leg waits for its spice); the pan's cook time later the dish is done, shows its set eggs and is
// served alone on an empty plate. It never burns.

#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"
#include "stations/cook_and_serve_mover.h"

class ShakshukaMover : public CookAndServeMover {
 public:
  bool eggMixed = false;
  Placement backOnPan;              // where a done dish goes back after a missed serve
  engine::Vec3 doneScale{1, 1, 1};  // its scale once done (the picture of the set eggs is wider)

  // An egg has landed on the base.
  void OnEggMixed();
  engine::Routine ProcessEgg();

  static void reflect(engine::TypeBuilder<ShakshukaMover>& t) {
    reflectCommon(t);
    t.field("backOnPan", &ShakshukaMover::backOnPan)
        .field("doneScale", &ShakshukaMover::doneScale)
        .method("OnEggMixed", &ShakshukaMover::OnEggMixed);
  }

 protected:
  // Done: its third look (the set eggs) at doneScale.
  void showCooked() override;
  void returnAfterMissedServe() override;
};
