#pragma once
// A machine that takes one item, works on it for `processTime` seconds and then holds the result
// until it is taken away.
//
// An item gets in one of two ways: a tap on the machine (tag `pressTag`, its own name, nothing
// in hand, the machine empty) makes a copy of `item` at `holdAt` (the tea, juice and ice-cream
// machines); or an item dropped on it calls Take (a cup on a drink machine). While it works the
// machine is on, shows `gfx` and plays `processSfx`; when done the result takes `readySprite`
// and, as a direct-delivery item, may be picked up (and hears so: onMachineDone). A served
// result leaves the machine empty again (ItemHolder), or a family calls Release itself.
//
// A new machine derives from it for its class name, shows its working state in onWorking and
// finishes the result its own way in onDone; or it is this component with its template's fields.

#include <string>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/item_holder.h"

class TimedMachine : public engine::Component, public ItemHolder {
 public:
  float processTime = 5;
  bool isEmpty = true;
  bool isOn = false;
  engine::Prefab item;  // what a tap makes; none: it only takes what is dropped on it
  engine::Vec3 holdAt;  // where it holds the item (local)
  std::string pressTag = "sideRequest";
  std::string namePrefix;
  engine::Ref<engine::GameObject> gfx;  // shown while it works
  engine::Sound processSfx;
  engine::Sprite readySprite;               // the result's look ("" keeps its own)
  engine::Ref<engine::GameObject> current;  // what it holds

  // Takes `it` (a child at holdAt from now on, unless `attach` is false: then it stays where it
  // stands) and starts working; false while it holds one.
  bool Take(engine::GameObject& it, bool attach = true);
  // The result has gone: the machine is empty again.
  void Release();
  // 0..1 while it works, -1 otherwise.
  float progress() const { return progress_; }
  void playSfx();

  void itemServed(engine::GameObject& it) override;

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<TimedMachine>& t) { reflectMachine(t); }

 protected:
  // A copy of `item` a tap has just made, before the machine takes it.
  virtual void onMade(engine::GameObject& made) {}
  virtual void onWorking(bool on) {}
  virtual void onDone(engine::GameObject& result) {}

  template <class T>
  static void reflectMachine(engine::TypeBuilder<T>& t) {
    t.field("processTime", &TimedMachine::processTime, engine::positive("seconds"))
        .field("isEmpty", &TimedMachine::isEmpty)
        .field("isOn", &TimedMachine::isOn)
        .field("item", &TimedMachine::item)
        .field("holdAt", &TimedMachine::holdAt)
        .field("pressTag", &TimedMachine::pressTag)
        .field("namePrefix", &TimedMachine::namePrefix)
        .field("gfx", &TimedMachine::gfx)
        .field("processSfx", &TimedMachine::processSfx)
        .field("readySprite", &TimedMachine::readySprite)
        .method("Release", &TimedMachine::Release)
        .method("playSfx", &TimedMachine::playSfx);
  }

 private:
  engine::Routine Work();
  float progress_ = -1;
};
