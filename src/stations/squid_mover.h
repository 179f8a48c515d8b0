#pragma once
// A squid: fried for the pan's cook time and served alone on an empty plate. It never burns.
// Everything it is, is its template's (home/items/Squid).

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class SquidMover : public CookAndServeMover {
 public:
  static void reflect(engine::TypeBuilder<SquidMover>& t) { reflectCommon(t); }
};
