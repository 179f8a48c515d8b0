#pragma once
// The tea machine (a timed machine): a tap (tag "sideRequest", its own name, nothing in hand,
// no glass in it) makes one glass of tea at `InitPos` in `processTime` seconds; the glass, a
// direct-delivery item with the machine's `productId`, frees the machine when it is served and
// goes back to its place in the machine when it is not.
//
//   TeaController:
//     TeaGlass: {prefab: sea/items/TeaGlass}
//     InitPos: [0, -0.4, -0.1]
//     processTime: 4
//     afterSprite: {sprite: sea/tea_glass_full}
//     machineLight: {ref: TeaMachine/Light}
//     gfx: {ref: TeaMachine/Drip}
//     productId: sea_beach/10

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/timed_machine.h"

class TeaController : public TimedMachine {
 public:
  engine::Ref<engine::GameObject> light;  // not used
  engine::Ref<engine::GameObject> machineLight;
  core::ProductNumber productId;
  engine::Ref<engine::GameObject> helpingHand;

  TeaController() { namePrefix = "Tea_"; }

  void CreateNewTeaGlass() { TimedMachine::update(); }
  engine::GameObject* newTea() const { return current.get(); }

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<TeaController>& t) {
    t.field("TeaGlass", &TimedMachine::item)
        .field("gfx", &TimedMachine::gfx)
        .field("InitPos", &TimedMachine::holdAt)
        .field("processTime", &TimedMachine::processTime)
        .field("processSfx", &TimedMachine::processSfx)
        .field("isEmpty", &TimedMachine::isEmpty)
        .field("afterSprite", &TimedMachine::readySprite)
        .field("light", &TeaController::light)
        .field("machineLight", &TeaController::machineLight)
        .field("productId", &TeaController::productId)
        .method("playSfx", &TimedMachine::playSfx);
  }

 protected:
  void onMade(engine::GameObject& glass) override;
  void onWorking(bool on) override;
  void onDone(engine::GameObject& glass) override;
};
