#pragma once
// The pizza oven (tag "pizzaMachine"): numbered slots, each the oven's child of that number,
// with one door per slot that stands open while the slot is free and closed while a pizza bakes
// or waits baked in it. The slot count is the length of emptyPos.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class PizzaMachineController : public engine::Component {
 public:
  std::vector<bool> emptyPos;  // true while slot i is free
  std::vector<engine::Ref<engine::GameObject>> doorList;
  engine::Sprite doorOpen, doorClose;

  void UpdateDoorSprite();
  int GetFreeIndex() const;  // the first free slot, or -1
  void playSfx(const engine::Sound& _sfx);

  void start() override { UpdateDoorSprite(); }

  static void reflect(engine::TypeBuilder<PizzaMachineController>& t) {
    t.field("emptyPos", &PizzaMachineController::emptyPos)
        .field("doorList", &PizzaMachineController::doorList)
        .field("doorOpen", &PizzaMachineController::doorOpen)
        .field("doorClose", &PizzaMachineController::doorClose)
        .method("UpdateDoorSprite", &PizzaMachineController::UpdateDoorSprite);
  }
};
