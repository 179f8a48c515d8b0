#pragma once
// A donut topping while carried: cream (id 1) or chocolate (id 2), let go over a donut lying on a
// plate (tag "targetDonut"; the one under the finger, else the first there is). Cream goes only
// on a plain fried donut, chocolate only on one with cream.

#include "engine/reflect.h"
#include "stations/topping_mover.h"

class DonutIngredMover : public ToppingMover {
 public:
  bool canGetDragged = true;

  static void reflect(engine::TypeBuilder<DonutIngredMover>& t) {
    reflectTopping(t);
    t.field("canGetDragged", &DonutIngredMover::canGetDragged).method("UpDateTarget", &DonutIngredMover::UpDateTarget);
  }
  void UpDateTarget() { retarget(); }

 protected:
  engine::GameObject* findTarget() override;
  void retarget() override;
  void applyTo(engine::GameObject& donut) override;
  const char* refusalAt(engine::GameObject& donut) const override;
};
