#pragma once
// A pizza topping: it follows the finger from its bowl and, let go within reach of a pizza
// (anything tagged "pizza": a base on a plate, a topped pizza, one in the oven) that lacks its
// topping, lies on it for good. Anywhere else it is gone 0.15 s later and its waste undone.

#include "engine/object.h"
#include "engine/reflect.h"

class PizzaIngredientController;

class PizzaIngredientMover : public engine::Component {
 public:
  int Ids = 0;  // the topping, from its bowl
  bool canGetDragged = true;
  bool carried_ = true;
  engine::Ref<engine::GameObject> target;  // the pizza under the finger
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<PizzaIngredientController> _source;
  float minDeliveryDistance = 2;

  void UpdateTarget();
  void CheckCorrectPlacement();
  void DoHelpingStuff();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<PizzaIngredientMover>& t) {
    t.field("minDeliveryDistance", &PizzaIngredientMover::minDeliveryDistance);
  }
};
