#pragma once
// A bowl of one pizza topping: a stocked dispenser (purchase name "pizzaingredient") that hands
// out topping `_id` of its list. A topping costs stock only once it lies on a pizza.

#include <vector>

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/stocked_dispenser.h"

class PizzaIngredientController : public StockedDispenser {
 public:
  std::vector<engine::Prefab> ingredientList;  // entry i = topping _id i + 1
  int _id = 0;

  PizzaIngredientController() {
    purchaseName_ = "pizzaingredient";
    pressTag = "sideRequest";
    picturesOnParent = true;
  }

  void CreateNewObject() { onPressed(); }

  void start() override;

  static void reflect(engine::TypeBuilder<PizzaIngredientController>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("ingredientList", &PizzaIngredientController::ingredientList)
        .field("_id", &PizzaIngredientController::_id)
        .method("CreateNewObject", &PizzaIngredientController::CreateNewObject);
  }

 protected:
  void onTaken(engine::GameObject& topping) override;
};
