#pragma once
// A drink machine: a cup stands in it for `processTimer` seconds. The cups (side requests)
// switch it on and off; the machine shows that with its light and its pouring stream.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class CoffeeMakerController : public engine::Component {
 public:
  static inline float processTimer = 5;

  bool isOn = false;
  bool isEmpty = true;
  engine::Sound processSfx;
  engine::Ref<engine::GameObject> lightGO;
  engine::Ref<engine::GameObject> pourGO;
  std::vector<engine::Sprite> statusMat;  // [0] idle, [1] working

  void playSfx();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<CoffeeMakerController>& t) {
    t.field("isOn", &CoffeeMakerController::isOn)
        .field("isEmpty", &CoffeeMakerController::isEmpty)
        .field("processSfx", &CoffeeMakerController::processSfx)
        .field("lightGO", &CoffeeMakerController::lightGO)
        .field("pourGO", &CoffeeMakerController::pourGO)
        .field("statusMat", &CoffeeMakerController::statusMat)
        .method("playSfx", &CoffeeMakerController::playSfx);
  }

 private:
  void show(bool on);
};
