#pragma once
// A tray or jar the player presses to take out a new item: the press test on its own name with
// the tag "ingredient", one item at a time, the item made under the finger.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class StationDispenser : public engine::Component {
 public:
  int factoryId = 0;

  // Runs the press test; a press while nothing is in hand takes an item.
  void ManageClick();
  void update() override { ManageClick(); }

 protected:
  // Called for an accepted press while nothing is in hand.
  virtual void onPressed() = 0;
  // Whether the dispenser raises the item-in-hand flag itself (some items raise it when they
  // start to follow the finger).
  virtual bool raisesHandFlag() const { return true; }
  // A copy of `tpl` at the dispenser + (0, 0, -1), named `prefix` + a number, waste + `waste`.
  engine::GameObject* spawn(const engine::Prefab& tpl, const std::string& prefix, int waste);
};
