#pragma once
// A tray, jar or basket the player presses to take out a new item. The press test looks for
// `pressTag` on the dispenser's own name; a press while nothing is in hand makes a copy of
// `item` at the dispenser + (0, 0, -1), under the finger, named `namePrefix` + a number no live
// object carries, adds `wasteOnTake` to the waste counter and plays `_sound`.
//
// A new family is a few lines: a subclass that names the template field its own way and says
// what its item learns from it.
//
//   class EggFactory : public StationDispenser {
//    public:
//     static void reflect(engine::TypeBuilder<EggFactory>& t) {
//       reflectDispenser(t);
//       t.field("eggObject", &StationDispenser::item);
//     }
//    protected:
//     void onTaken(engine::GameObject& egg) override { ... }  // optional
//   };
//
// and its template sets `pressTag`, `namePrefix` and `wasteOnTake` as its station needs.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class StationDispenser : public engine::Component {
 public:
  engine::Prefab item;                  // what a press takes out
  int factoryId = 0;                    // the ingredient ID of what it gives
  std::string pressTag = "ingredient";  // the tag its press test looks for
  std::string namePrefix;               // items are named this + a number
  int wasteOnTake = 1;                  // added to the waste counter per item taken
  engine::Sound _sound;                 // played through the dispenser's own source per item (none: silent)
  // Whether the dispenser raises the item-in-hand flag itself on a press (some items raise it
  // when they start to follow the finger).
  bool raisesHandFlag = true;

  // Runs the press test; a press while nothing is in hand is handed to onPressed.
  void ManageClick();
  // Plays `_sound` through the dispenser's own source.
  void playSfx();
  void update() override { ManageClick(); }

  // As a component of its own (a dispenser without a class name of its own), its template
  // field is `item`.
  static void reflect(engine::TypeBuilder<StationDispenser>& t) {
    reflectDispenser(t);
    t.field("item", &StationDispenser::item);
  }

 protected:
  // A press while nothing is in hand: by default, take an item out.
  virtual void onPressed() { take(); }
  // What the new item learns from its dispenser.
  virtual void onTaken(engine::GameObject& made) {}
  // Makes the item (see the top of this file); throws when the template is missing.
  engine::GameObject* take();

  // The press: its tag.
  template <class T>
  static void reflectPress(engine::TypeBuilder<T>& t) {
    t.field("pressTag", &StationDispenser::pressTag).method("ManageClick", &StationDispenser::ManageClick);
  }
  // The press and the common way of taking an item out.
  template <class T>
  static void reflectDispenser(engine::TypeBuilder<T>& t) {
    reflectPress(t);
    t.field("factoryId", &StationDispenser::factoryId, engine::notNegative("an ingredient number"))
        .field("namePrefix", &StationDispenser::namePrefix)
        .field("wasteOnTake", &StationDispenser::wasteOnTake)
        .field("_sound", &StationDispenser::_sound)
        .field("raisesHandFlag", &StationDispenser::raisesHandFlag)
        .method("playSfx", &StationDispenser::playSfx);
  }
};
