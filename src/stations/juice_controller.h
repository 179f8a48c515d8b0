#pragma once
// The bakery's juice machine: a tap makes a glass of juice ("Juice_" and a number) in
// `processTime` seconds; it waits at `InitPos` until served, and the machine takes no other tap
// meanwhile. It changes no waste.

#include "engine/reflect.h"
#include "stations/serve_ready_machine.h"

class JuiceController : public ServeReadyMachine {
 public:
  JuiceController() { namePrefix = "Juice_"; }

  static void reflect(engine::TypeBuilder<JuiceController>& t) {
    reflectMachine(t);
    t.field("JuiceGlass", &TimedMachine::item).field("InitPos", &TimedMachine::holdAt);
  }
};
