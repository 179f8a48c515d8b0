#pragma once
// A stocked ingredient dispenser: gives raw or ready items, counts its stock down as the items
// are used, shows the stock, and opens the purchase panel when it is empty.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

class IngredientsController : public engine::Component {
 public:
  // Item templates, entry i = factoryID i + 1; the second list holds the home kitchen's raw items.
  std::vector<engine::Prefab> ingredientsArray;
  std::vector<engine::Prefab> ingredientsArrayHomeTheme;
  int factoryID = 0;
  bool needsProcess = false;
  std::string processorTag;
  float delayTime = 1;
  bool canCreate = true;
  engine::Sound itemPick;
  engine::Ref<engine::Label> countText;
  int availableItemsCount = 0;
  int itemsToShow = 0;                 // stock pictures: the first children of this object's parent
  std::vector<int> _maxAvailableItem;  // starting stock per level, indexed by level - 1
  int _price = 5;
  engine::Sprite itemSprite;  // picture for the purchase panel
  bool alertShown = false;
  engine::Ref<engine::GameObject> prod;  // the last raw item made

  // The player carries an item, a plate or a candy. At most one thing at a time.
  static bool itemIsInHand;

  bool ckeckForAvailable() const { return availableItemsCount > 0; }
  // A press on this dispenser: an item out, or the purchase panel when the stock is gone.
  void ManageClick();
  void CreateNewObject();  // a ready item
  void CreateRawObject();  // a raw item for the processor `processorTag`
  void OpenPurchasePanel();
  // Shows min(stock, itemsToShow) stock pictures and the stock as text.
  void UpdateStockDisplay();
  // The item's mover calls this when the item is used (on its processor or on a plate).
  void OnItemUsed() { availableItemsCount -= 1; }

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<IngredientsController>& t) {
    t.field("ingredientsArray", &IngredientsController::ingredientsArray)
        .field("ingredientsArrayHomeTheme", &IngredientsController::ingredientsArrayHomeTheme)
        .field("factoryID", &IngredientsController::factoryID, engine::notNegative("an ingredient number"))
        .field("needsProcess", &IngredientsController::needsProcess)
        .field("processorTag", &IngredientsController::processorTag)
        .field("itemPick", &IngredientsController::itemPick)
        .field("countText", &IngredientsController::countText)
        .field("availableItemsCount", &IngredientsController::availableItemsCount,
               engine::notNegative("items in stock"))
        .field("itemsToShow", &IngredientsController::itemsToShow, engine::notNegative("pictures"))
        .field("_maxAvailableItem", &IngredientsController::_maxAvailableItem, engine::notNegative("items in stock"))
        .field("_price", &IngredientsController::_price, engine::notNegative("coins"))
        .field("itemSprite", &IngredientsController::itemSprite)
        .method("ManageClick", &IngredientsController::ManageClick)
        .method("UpdateStockDisplay", &IngredientsController::UpdateStockDisplay);
  }

 private:
  engine::GameObject* spawnItem(const engine::Prefab& tpl, bool raw);
  void ShowEmptyStockHint();
  void ReEnableCreate() { canCreate = true; }
};
