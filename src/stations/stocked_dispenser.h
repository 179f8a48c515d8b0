#pragma once
// A dispenser with a stock per level. It shows its stock (the first `itemsToShow` of its
// pictures, as many as there are items left, and the number in `countText`), counts an item off
// when the item is used (useOne), and when empty opens the level's purchase panel instead of
// giving anything. The panel refills it through StockCounter under its `purchaseName`.
//
// A new stocked station derives from it, gives its purchase name and where its pictures are,
// and keeps its own way of making items:
//
//   class BreadController : public StockedDispenser {
//    public:
//     BreadController() { purchaseName_ = "breadtoast"; picturesOnParent = true; }
//     static void reflect(engine::TypeBuilder<BreadController>& t) {
//       reflectDispenser(t);
//       reflectStock(t);
//       t.field("breadObject", &StationDispenser::item);
//     }
//   };
//
// Its template gives `_maxAvailableItem` (one starting stock per level), `itemsToShow`,
// `_price` and `itemSprite` (the panel's picture).

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "levelplay/stock_counter.h"
#include "stations/station_dispenser.h"

class StockedDispenser : public StationDispenser, public StockCounter {
 public:
  int availableItemsCount = 0;
  int itemsToShow = 0;                 // stock pictures shown at most
  std::vector<int> _maxAvailableItem;  // starting stock, indexed by level - 1
  int _price = 5;                      // coins per item in the purchase panel
  engine::Sprite itemSprite;           // the purchase panel's picture
  engine::Ref<engine::Label> countText;
  // The pictures are the first children of the dispenser's parent (else its own children).
  bool picturesOnParent = false;

  bool ckeckForAvailable() const { return availableItemsCount > 0; }
  bool CheckForAvailable() const { return ckeckForAvailable(); }
  // Shows min(stock, itemsToShow) pictures and the stock as text.
  void RefreshIngredients();
  // Opens the level's purchase panel for this station (nothing when the level has none).
  void OpenPurchasePanel();
  // An item of this dispenser was used (put on its processor or on a plate).
  void useOne();

  // StockCounter: what the purchase panel asks.
  const std::string& purchaseName() const override { return purchaseName_; }
  int stockCount() const override { return availableItemsCount; }
  bool addStock(int n) override;

  // The level's starting stock, shown at once.
  void start() override;

  // A stocked box of a known kind needs no class: its template names what a press makes and the
  // purchase panel's name for it.
  static void reflect(engine::TypeBuilder<StockedDispenser>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("item", &StationDispenser::item)
        .field("purchaseName", &StockedDispenser::purchaseName_)
        .field("picturesOnParent", &StockedDispenser::picturesOnParent);
  }

 protected:
  std::string purchaseName_ = "ingredient";
  // A press: the purchase panel when the stock is gone, else an item.
  void onPressed() override;

  // The stock's fields (a subclass adds reflectDispenser or reflectPress).
  template <class T>
  static void reflectStock(engine::TypeBuilder<T>& t) {
    t.field("availableItemsCount", &StockedDispenser::availableItemsCount, engine::notNegative("items in stock"))
        .field("itemsToShow", &StockedDispenser::itemsToShow, engine::notNegative("pictures"))
        .field("_maxAvailableItem", &StockedDispenser::_maxAvailableItem, &checkStockList)
        .field("_price", &StockedDispenser::_price, engine::notNegative("coins"))
        .field("itemSprite", &StockedDispenser::itemSprite)
        .field("countText", &StockedDispenser::countText)
        .method("RefreshIngredients", &StockedDispenser::RefreshIngredients);
  }

 private:
  // One starting stock for every level of a theme.
  static void checkStockList(const std::vector<int>& list, const engine::DataNode& at, engine::LoadContext& ctx);
};
