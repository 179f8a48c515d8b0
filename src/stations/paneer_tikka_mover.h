#pragma once
// The paneer tikka: like the chicken leg, served on an empty plate as the dish 11, 9, where it
// becomes plate content. Its template (items/Paneer) says so.

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class PaneerTikkaMover : public CookAndServeMover {
 public:
  void DragToPlate() { FollowToPlate(); }
  void DoHelpingStuff();

  static void reflect(engine::TypeBuilder<PaneerTikkaMover>& t) {
    reflectCommon(t);
    t.method("DoHelpingStuff", &PaneerTikkaMover::DoHelpingStuff);
  }
};
