#pragma once
// The taco filling: cooks on a grill on its own (no spice) and is served only onto a plate
// holding a lone taco shell, where it merges into the shell.

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class TakoStuffMover : public CookAndServeMover {
 public:
  void DoTutorialStuff();

  static void reflect(engine::TypeBuilder<TakoStuffMover>& t) {
    reflectCommon(t);
    t.method("DoTutorialStuff", &TakoStuffMover::DoTutorialStuff);
  }

 protected:
  void serveOnto(PlateController& plate) override;
};
