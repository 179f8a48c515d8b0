#pragma once
// The tray of taco shells: a dispenser with a stock per level. An empty tray opens the
// purchase panel (purchase name "tako") instead of giving a shell.

#include <vector>

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class TakoShellController : public StationDispenser {
 public:
  engine::Prefab takoObject;
  int availableItemsCount = 0;
  int itemsToShow = 0;                 // shell pictures on the tray (its first children)
  std::vector<int> _maxAvailableItem;  // starting stock, indexed by level - 1
  int _price = 5;
  engine::Sprite itemSprite;  // the picture of the purchase panel

  void CreateNewTako();
  // Shows as many shell pictures as there are shells, at most itemsToShow.
  void RefreshIngredients();
  bool ckeckForAvailable() const { return availableItemsCount > 0; }

  void start() override;

  static void reflect(engine::TypeBuilder<TakoShellController>& t) {
    t.field("takoObject", &TakoShellController::takoObject)
        .field("factoryId", &TakoShellController::factoryId, engine::notNegative("an ingredient number"))
        .field("availableItemsCount", &TakoShellController::availableItemsCount, engine::notNegative("items in stock"))
        .field("itemsToShow", &TakoShellController::itemsToShow, engine::notNegative("pictures"))
        .field("_maxAvailableItem", &TakoShellController::_maxAvailableItem, engine::notNegative("items in stock"))
        .field("_price", &TakoShellController::_price, engine::notNegative("coins"))
        .field("itemSprite", &TakoShellController::itemSprite)
        .method("CreateNewTako", &TakoShellController::CreateNewTako)
        .method("RefreshIngredients", &TakoShellController::RefreshIngredients);
  }

 protected:
  void onPressed() override { CreateNewTako(); }
};
