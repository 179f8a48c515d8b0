#pragma once
// A machine that makes one serve-ready glass on a tap (the bakery's juice machine, an ice cream
// maker): the glass stands in the machine while it is made and takes its own ready look
// (`afterSprite`) when done; served, it leaves the machine free for the next. In a tutorial the
// hand hides while the machine works and moves on when the glass is ready.
//
// The machines derive from it for their class names and template fields.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"
#include "stations/timed_machine.h"

// The glass: picked up only once it is ready.
class ServeReadyGlass : public DirectDeliveryItem {
 public:
  engine::Sprite afterSprite;  // its look once ready

  ServeReadyGlass() {
    carryOffset = {-0.8f, 0.8f, -1.1f};
    readyToServe = false;
  }

  static void reflect(engine::TypeBuilder<ServeReadyGlass>& t) { reflectGlass(t); }

 protected:
  template <class T>
  static void reflectGlass(engine::TypeBuilder<T>& t) {
    reflectItem(t);
    t.field("afterSprite", &ServeReadyGlass::afterSprite).field("isReadyToServe", &DirectDeliveryItem::readyToServe);
  }
};

class ServeReadyMachine : public TimedMachine {
 public:
  engine::Ref<engine::GameObject> helpingHand;

  ServeReadyMachine() { pressTag = "sideRequest"; }

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<ServeReadyMachine>& t) {
    reflectMachine(t);
    t.field("hidesHandOnlyInTutorial", &ServeReadyMachine::hidesHandOnlyInTutorial);
  }

 protected:
  // Whether the hand hides only in a tutorial (an ice cream maker) or whenever there is one.
  bool hidesHandOnlyInTutorial = false;
  void onWorking(bool on) override;
  void onDone(engine::GameObject& glass) override;
};
