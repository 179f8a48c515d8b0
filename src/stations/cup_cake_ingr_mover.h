#pragma once
// A cupcake topping while carried, let go over the cupcake tray (the first "cupCakeTray"): batter
// fills an empty tray, cream tops a baked batch back on its table, gems top the cream.

#include "engine/reflect.h"
#include "stations/topping_mover.h"

class CupCakeIngrMover : public ToppingMover {
 public:
  static void reflect(engine::TypeBuilder<CupCakeIngrMover>& t) { reflectTopping(t); }

 protected:
  engine::GameObject* findTarget() override;
  void applyTo(engine::GameObject& tray) override;
  const char* refusalAt(engine::GameObject& tray) const override;
};
