#pragma once
// The chicken leg: waits raw on its grill until spiced, then cooks and is served alone on an
// empty plate as the dish 10, 9. Everything it is, is its template's (items/ChickenLeg).

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class ChickenLegMover : public CookAndServeMover {
 public:
  static void reflect(engine::TypeBuilder<ChickenLegMover>& t) { reflectCommon(t); }
};
