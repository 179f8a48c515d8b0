#include "stations/tako_shell_controller.h"

#include <algorithm>
#include <stdexcept>

#include "core/globals.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "stations/station_pattern.h"
#include "stations/tako_mover.h"

void TakoShellController::start() {
  size_t level = static_cast<size_t>(std::max(1, Globals::currentLavel));
  if (level > _maxAvailableItem.size()) {
    throw std::runtime_error("TakoShellController on '" + name() + "': _maxAvailableItem has " +
                             std::to_string(_maxAvailableItem.size()) + " entries, level " + std::to_string(level) +
                             " needs one");
  }
  availableItemsCount = _maxAvailableItem[level - 1];
  // The tray shows its real stock from the start, not its full set of pictures.
  RefreshIngredients();
}

void TakoShellController::CreateNewTako() {
  if (availableItemsCount <= 0) {
    MainGameController* level = stations::levelController();
    engine::GameObject* panelObject = level ? level->IngredientPurchasePanel.get() : nullptr;
    if (!panelObject) return;
    panelObject->setActive(true);
    if (auto* panel = panelObject->getComponent<IngredientPurchaseController>()) {
      panel->_source = &gameObject();
      panel->ResetPanel(_price, itemSprite, purchaseName());
    }
    return;
  }
  engine::GameObject* shell = spawn(takoObject, "TakoShell_", 1);
  if (auto* m = shell->getComponent<TakoMover>()) m->_source = this;
}

const std::string& TakoShellController::purchaseName() const {
  static const std::string name = "tako";
  return name;
}

bool TakoShellController::addStock(int n) {
  availableItemsCount += n;
  RefreshIngredients();
  return true;
}

void TakoShellController::RefreshIngredients() {
  engine::GameObject& tray = gameObject();
  int n = std::min(itemsToShow, tray.childCount());
  for (int i = 0; i < n; ++i) tray.child(i)->setActive(true);
  for (int i = n - 1; i >= std::max(0, availableItemsCount); --i) tray.child(i)->setActive(false);
}
