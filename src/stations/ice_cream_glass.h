#pragma once
// An ice cream maker's glass: picked up once ready (with its sound), carried straight onto a
// customer; served, it frees its maker, refused it goes back into it.

#include "engine/reflect.h"
#include "stations/serve_ready_machine.h"

class IceCreamGlass : public ServeReadyGlass {
 public:
  static void reflect(engine::TypeBuilder<IceCreamGlass>& t) { reflectGlass(t); }
};
