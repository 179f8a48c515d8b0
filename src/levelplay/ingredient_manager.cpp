/*
 * Turns the level's order list into dispensers standing in the kitchen: product IDs lead to
 * records, records to ingredient IDs, IDs to templates, and each template goes to a free position.
 * This happens in awake, which fills tutorialItems; start and the tutorial steps lock and unlock
 * through that list, so they need it filled first.
 */
#include "levelplay/ingredient_manager.h"

#include <algorithm>
#include <cstdio>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/level_flags.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/product_manager.h"

using engine::GameObject;

const std::vector<engine::Prefab>& IngredientManager::ProductTable(int theme) const {
  const std::vector<engine::Prefab>* tables[] = {&Theme_1_Product, &Theme_2_Product, &Theme_3_Product,
                                                 &Theme_4_Product};
  return *core::tableOfTheme(tables, theme);
}

const std::vector<engine::Prefab>& IngredientManager::DispenserTable(int theme) const {
  const std::vector<engine::Prefab>* tables[] = {&IngredientTheme_1, &IngredientTheme_2, &IngredientTheme_3,
                                                 &IngredientTheme_4};
  return *core::tableOfTheme(tables, theme);
}

// Null both for an empty table entry and for a product without a ProductManager, so the caller has
// one test for either.
ProductManager* IngredientManager::ProductOf(const engine::Prefab& product) {
  return product ? product->get<ProductManager>() : nullptr;
}

void IngredientManager::awake() { PlaceIngredients(); }

void IngredientManager::start() {
  if (core::isTutorial()) DesableAllIngredient();
}

void IngredientManager::PlaceIngredients() {
  int theme = Globals::currentTheme;
  activeItems.clear();
  currentActiveIngredients.clear();
  currentActiveIngredientsObject.clear();
  tutorialItems.clear();
  // Without an order list activeItems stays empty, and no dispenser is placed.
  if (const std::vector<int>* list = Globals::currentOrderList()) activeItems = *list;

  const auto& products = ProductTable(theme);
  for (int productId : activeItems) {
    // IDs count from 1: product ID 3 reads entry 2, while ID 0 gives -1 and is reported as having
    // no record.
    int pi = productId - 1;
    ProductManager* pm =
        pi >= 0 && pi < static_cast<int>(products.size()) ? ProductOf(products[static_cast<size_t>(pi)]) : nullptr;
    if (!pm) {
      std::fprintf(stderr, "ingredient manager: theme %d has no product record for product ID %d\n", theme, productId);
      continue;
    }
    for (int id : pm->Ingredients()) {
      // Keeps the order of first need: products using 2, 5 and then 5, 1 give 2, 5, 1. An
      // Ascending theme sorts that to 1, 2, 5; otherwise it is the placing order.
      if (std::find(currentActiveIngredients.begin(), currentActiveIngredients.end(), id) ==
          currentActiveIngredients.end()) {
        currentActiveIngredients.push_back(id);
      }
    }
  }
  const core::Catalogue* record = core::Catalogue::forTheme(theme);
  // With InScene the ingredient IDs are still listed, but nothing is created and tutorialItems
  // stays empty.
  if (!record || record->dispensers == core::DispenserPlacing::InScene) return;
  if (record->dispensers == core::DispenserPlacing::Ascending)
    std::sort(currentActiveIngredients.begin(), currentActiveIngredients.end());

  const auto& dispensers = DispenserTable(theme);
  for (int id : currentActiveIngredients) {
    int di = id - 1;
    if (di < 0 || di >= static_cast<int>(dispensers.size()) || !dispensers[static_cast<size_t>(di)]) {
      std::fprintf(stderr, "ingredient manager: theme %d has no dispenser for ingredient ID %d\n", theme, id);
      continue;
    }
    currentActiveIngredientsObject.push_back(dispensers[static_cast<size_t>(di)]);
  }

  // Only missing flags are added, as free. Flags loaded with the scene keep their value, so a
  // position marked false there is passed over.
  if (IngredientPosStatus.size() < IngredientPositions.size())
    IngredientPosStatus.resize(IngredientPositions.size(), true);
  for (const engine::Prefab& tpl : currentActiveIngredientsObject) {
    // Each search begins at the first position. With flags true, false, true the first dispenser
    // takes place 0, the second place 2, and a third is reported and left out.
    size_t place = 0;
    while (place < IngredientPositions.size() && !IngredientPosStatus[place]) ++place;
    if (place == IngredientPositions.size()) {
      std::fprintf(stderr, "ingredient manager: no free place for dispenser \"%s\"\n", tpl->name.c_str());
      continue;
    }
    IngredientPosStatus[place] = false;
    GameObject* g = engine::instantiate(tpl, IngredientPositions[place], engine::Vec3{});
    tutorialItems.emplace_back(g);
  }
}

void IngredientManager::SetDispenserLocked(GameObject* dispenser, bool locked) {
  if (!dispenser) return;
  for (auto* col : dispenser->getComponentsInChildren<engine::BoxCollider>(true)) col->setEnabled(!locked);
}

void IngredientManager::DesableAllIngredient() {
  for (auto& d : tutorialItems) SetDispenserLocked(d.get(), true);
}

// Locking everything first leaves at most the dispenser at index open. With two dispensers, the
// third call finds index 2 past the end and leaves both locked.
void IngredientManager::EnableCurrentIngredient() {
  DesableAllIngredient();
  if (auto* gc = getComponent<MainGameController>()) gc->StartTutorial();
  if (index < static_cast<int>(tutorialItems.size()))
    SetDispenserLocked(tutorialItems[static_cast<size_t>(index)].get(), false);
  index += 1;
}
