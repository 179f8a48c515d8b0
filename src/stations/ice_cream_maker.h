#pragma once
// An ice cream maker: a tap makes one glass ("IceCream_" and a number) in `processTime`
// seconds, with its switch lit and its swirl pouring meanwhile; the glass waits at `initPos`
// until served, and the maker takes no other tap meanwhile.

#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/serve_ready_machine.h"

class IceCreamMaker : public ServeReadyMachine {
 public:
  engine::Ref<engine::GameObject> switchOn;

  IceCreamMaker() {
    namePrefix = "IceCream_";
    hidesHandOnlyInTutorial = true;
  }

  void start() override {
    ServeReadyMachine::start();
    if (switchOn) switchOn->setActive(false);
  }

  static void reflect(engine::TypeBuilder<IceCreamMaker>& t) {
    reflectMachine(t);
    t.field("iceCreamGlass", &TimedMachine::item)
        .field("initPos", &TimedMachine::holdAt)
        .field("switchOn", &IceCreamMaker::switchOn);
  }

 protected:
  void onWorking(bool on) override {
    ServeReadyMachine::onWorking(on);
    if (switchOn) switchOn->setActive(on);
  }
};
