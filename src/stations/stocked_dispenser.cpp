/*
 * Keeps one stock count and its display in step. The start takes the count from the level's list,
 * useOne and addStock change it, and each of these ends in RefreshIngredients. A press reads the
 * same count to choose between giving an item and opening the purchase panel, but counts nothing
 * off itself.
 */
#include "stations/stocked_dispenser.h"

#include <algorithm>

#include "core/globals.h"
#include "stations/station_pattern.h"

void StockedDispenser::checkStockList(const std::vector<int>& list, const engine::DataNode& at,
                                      engine::LoadContext& ctx) {
  if (static_cast<int>(list.size()) != Globals::maxAllowedLevel) {
    ctx.fail(at, ctx.fieldPath,
             "one starting stock per level: " + std::to_string(Globals::maxAllowedLevel) + " entries, not " +
                 std::to_string(list.size()));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] < 0) ctx.fail(at[i], ctx.fieldPath, "a stock is not negative");
  }
}

void StockedDispenser::start() {
  if (!_maxAvailableItem.empty()) {
    // Clamping keeps level - 1 a valid index: with 3 entries, level 5 gets the third and level 0
    // the first.
    int level = std::clamp(Globals::currentLavel, 1, static_cast<int>(_maxAvailableItem.size()));
    availableItemsCount = _maxAvailableItem[static_cast<size_t>(level - 1)];
  }
  // The tray shows its real stock from the start, not its full set of pictures.
  RefreshIngredients();
}

void StockedDispenser::RefreshIngredients() {
  if (engine::GameObject* holder = picturesOnParent ? transform().parentObject() : &gameObject()) {
    int n = std::min(itemsToShow, holder->childCount());
    auto picture = [&](int i) -> engine::GameObject* {
      // The dispenser can be among its parent's children, and hiding it here would switch off the
      // station itself.
      engine::GameObject* c = holder->child(i);
      return c == &gameObject() ? nullptr : c;
    };
    for (int i = 0; i < n; ++i) {
      if (engine::GameObject* c = picture(i)) c->setActive(true);
    }
    // With 5 pictures and a stock of 2, indices 4, 3 and 2 are hidden again. The max keeps a
    // negative stock from giving a negative index.
    for (int i = n - 1; i >= std::max(availableItemsCount, 0); --i) {
      if (engine::GameObject* c = picture(i)) c->setActive(false);
    }
  }
  if (countText) countText->text = std::to_string(availableItemsCount);
}

void StockedDispenser::OpenPurchasePanel() {
  stations::openPurchasePanel(gameObject(), _price, itemSprite, purchaseName());
}

void StockedDispenser::useOne() {
  availableItemsCount -= 1;
  RefreshIngredients();
}

bool StockedDispenser::addStock(int n) {
  availableItemsCount += n;
  RefreshIngredients();
  return true;
}

void StockedDispenser::onPressed() {
  if (availableItemsCount <= 0) {
    OpenPurchasePanel();
    return;
  }
  take();
}
