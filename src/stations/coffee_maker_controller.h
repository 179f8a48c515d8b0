#pragma once
// A drink machine (a timed machine): a cup stands in it for `processTimer` seconds. It shows
// that it works with its light and its pouring stream, and pulses while it works when it has a
// scale tweener (the fruit juicers).

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/timed_machine.h"

class CoffeeMakerController : public TimedMachine {
 public:
  static inline float processTimer = 5;

  engine::Ref<engine::GameObject> lightGO;
  engine::Ref<engine::GameObject> pourGO;
  std::vector<engine::Sprite> statusMat;  // [0] idle, [1] working

  CoffeeMakerController() { processTime = processTimer; }

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<CoffeeMakerController>& t) {
    reflectMachine(t);
    t.field("lightGO", &CoffeeMakerController::lightGO)
        .field("pourGO", &CoffeeMakerController::pourGO)
        .field("statusMat", &CoffeeMakerController::statusMat);
  }

 protected:
  void onWorking(bool on) override;

 private:
  void show(bool on);
};
