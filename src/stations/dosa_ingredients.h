#pragma once
// A bowl of dosa filling: a stocked dispenser (purchase name "dosaingredients") that hands out
// its filling under the finger. The filling costs stock only once it lies on a dosa.

#include <vector>

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/stocked_dispenser.h"

class DosaIngredients : public StockedDispenser {
 public:
  std::vector<engine::Prefab> ingredientList;  // entry i = factoryId i + 1

  DosaIngredients() {
    purchaseName_ = "dosaingredients";
    wasteOnTake = 0;
  }

  void CreateNewIngredient() { onPressed(); }

  void start() override;

  static void reflect(engine::TypeBuilder<DosaIngredients>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("ingredientList", &DosaIngredients::ingredientList)
        .method("CreateNewIngredient", &DosaIngredients::CreateNewIngredient);
  }

 protected:
  void onTaken(engine::GameObject& filling) override;
};
