#include "stations/dosa_ingredients.h"

#include "engine/scene.h"
#include "stations/dosa_ingredient_mover.h"

void DosaIngredients::start() {
  if (factoryId >= 1 && factoryId <= static_cast<int>(ingredientList.size()))
    item = ingredientList[static_cast<size_t>(factoryId - 1)];
  // The batter bowl and its spoon belong to the kitchen only where fillings are sold.
  if (engine::GameObject* liquid = engine::findObject("DosaLiquid"); liquid && liquid->childCount() > 0)
    liquid->child(0)->setActive(true);
  StockedDispenser::start();
}

void DosaIngredients::onTaken(engine::GameObject& filling) {
  if (auto* m = filling.getComponent<DosaIngredientMover>()) m->_source = this;
}
