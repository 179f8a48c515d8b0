#pragma once
// The bakery juice glass: made in the juice machine, picked up once ready, carried straight
// onto a customer; served, it frees its machine, refused it goes back into it.

#include "engine/reflect.h"
#include "stations/serve_ready_machine.h"

class BakeryJuiceMover : public ServeReadyGlass {
 public:
  static void reflect(engine::TypeBuilder<BakeryJuiceMover>& t) { reflectGlass(t); }
};
