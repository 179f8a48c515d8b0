#pragma once
// Places the dispensers a level needs, from its order list, on the kitchen's free places, and
// unlocks them one by one in a tutorial.

#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "levelplay/product_manager.h"

class IngredientManager : public engine::Component {
 public:
  // Dispenser templates per theme, entry i = ingredient ID i + 1.
  std::vector<engine::Prefab> IngredientTheme_1, IngredientTheme_2, IngredientTheme_3, IngredientTheme_4;
  // Product tables per theme, entry i = product ID i + 1.
  std::vector<engine::Prefab> Theme_1_Product, Theme_2_Product, Theme_3_Product, Theme_4_Product;
  std::vector<engine::Vec3> IngredientPositions;
  std::vector<bool> IngredientPosStatus;  // true = free

  // Runtime.
  std::vector<int> activeItems;               // the level's order list
  std::vector<int> currentActiveIngredients;  // ingredient IDs the level needs, no repeats
  std::vector<engine::Prefab> currentActiveIngredientsObject;
  std::vector<engine::Ref<engine::GameObject>> tutorialItems;  // placed dispensers, in placing order
  int index = 0;                                               // next dispenser to unlock in a tutorial

  // Tutorial step: lock everything, point the hand, unlock the next dispenser.
  void EnableCurrentIngredient();
  void DesableAllIngredient();
  // Locks or unlocks one placed dispenser (the box colliders of its children).
  static void SetDispenserLocked(engine::GameObject* dispenser, bool locked);

  // The product table of a theme (1..4), and the record of one product object.
  const std::vector<engine::Prefab>& ProductTable(int theme) const;
  const std::vector<engine::Prefab>& DispenserTable(int theme) const;
  static ProductManager* ProductOf(const engine::Prefab& product);

  // Builds the lists and creates the dispensers; the level does it once, when it is created.
  void PlaceIngredients();

  void awake() override;
  void start() override;

  static void reflect(engine::TypeBuilder<IngredientManager>& t) {
    t.field("IngredientTheme_1", &IngredientManager::IngredientTheme_1)
        .field("IngredientTheme_2", &IngredientManager::IngredientTheme_2)
        .field("IngredientTheme_3", &IngredientManager::IngredientTheme_3)
        .field("IngredientTheme_4", &IngredientManager::IngredientTheme_4)
        .field(
            "Theme_1_Product", &IngredientManager::Theme_1_Product,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 1, n, ctx); })
        .field(
            "Theme_2_Product", &IngredientManager::Theme_2_Product,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 2, n, ctx); })
        .field(
            "Theme_3_Product", &IngredientManager::Theme_3_Product,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 3, n, ctx); })
        .field(
            "Theme_4_Product", &IngredientManager::Theme_4_Product,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 4, n, ctx); })
        .field("IngredientPositions", &IngredientManager::IngredientPositions)
        .field("IngredientPosStatus", &IngredientManager::IngredientPosStatus)
        .method("EnableCurrentIngredient", &IngredientManager::EnableCurrentIngredient)
        .method("DesableAllIngredient", &IngredientManager::DesableAllIngredient);
  }
};
