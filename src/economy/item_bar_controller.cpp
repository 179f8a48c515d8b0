/*
 * Runs one upgradable item's row: start loads the saved level, SetInitials draws it, and
 * SetDetailsPanel passes the name, picture and next prices to the panel. A tap goes through the
 * screen controller, which moves the highlight and calls SetDetailsPanel. After a payment the
 * panel raises `progress` itself and calls SetInitials, which redraws both.
 */
#include "economy/item_bar_controller.h"

#include <algorithm>

#include "core/saved_keys.h"
#include "economy/equipmen_details_controller.h"
#include "economy/kitchen_equipment_upgrade_controller.h"
#include "engine/prefs.h"
#include "engine/scene.h"

const std::vector<std::string>& ItemBarController::itemNames() {
  static const std::vector<std::string> names = {"Bread",  "Chicken", "Rice",  "Biryani", "Beer",
                                                 "Bhujia", "Chatni",  "Litti", "Bread",   "Bread"};
  return names;
}

std::string ItemBarController::pictureName(const std::string& item, int level) {
  return item + "_" + std::to_string(level + 1);
}

void ItemBarController::checkPrices(const std::vector<float>& prices, const engine::DataNode& at,
                                    engine::LoadContext& ctx) {
  if (prices.size() != kTopLevel) ctx.fail(at, ctx.fieldPath, "expected 3 prices, one per upgrade");
}

void ItemBarController::awake() {
  if (ClickedBG) ClickedBG->setActive(false);
  if (auto* r = getComponent<engine::SpriteRenderer>()) thisSprite = r->sprite;
}

void ItemBarController::start() {
  detailsPanel = engine::findObject("DetailsPanel");
  const std::string key = keys::itemProgress(itemId);
  int stored = engine::Prefs::getInt(key, -1);
  // -1 marks an item with no saved level yet; the level set on the bar is then stored as its
  // first.
  if (stored == -1) {
    engine::Prefs::setInt(key, progress);
  } else {
    progress = stored;
  }
  // Must come before SetInitials, which checks itemId against this list for both the label and the
  // panel.
  itemName = itemNames();
  SetInitials();
}

void ItemBarController::SetInitials() {
  if (tick) tick->setActive(progress > 2);
  for (auto& c : CircleList) {
    if (c) c->setActive(false);
  }
  // Level 2 lights circles 0 and 1; the tick above waits for level 3.
  for (int k = 0; k < progress && k < static_cast<int>(CircleList.size()); ++k) {
    if (CircleList[static_cast<size_t>(k)]) CircleList[static_cast<size_t>(k)]->setActive(true);
  }
  bool known = itemId >= 0 && itemId < static_cast<int>(itemName.size());
  if (name && known) name->text = itemName[static_cast<size_t>(itemId)];
  SetDetailsPanel();
}

void ItemBarController::SetDetailsPanel() {
  auto* panel = detailsPanel ? detailsPanel->getComponent<EquipmenDetailsController>() : nullptr;
  if (!panel || itemId < 0 || itemId >= static_cast<int>(itemName.size())) return;
  // Levels 0 to 2 pick their own prices. Level 3 is clamped to index 2, so the panel is still
  // refreshed with the top picture and can hide its prices.
  size_t index = static_cast<size_t>(std::clamp(progress, 0, kTopLevel - 1));
  if (index >= UpgradableCoint.size() || index >= UpgradableGems.size()) return;  // a bar built without prices
  const std::string& item = itemName[static_cast<size_t>(itemId)];
  panel->RefreshPanel(itemId, item, pictureName(item, progress), UpgradableCoint[index], UpgradableGems[index], this);
}

void ItemBarController::OnSelectItem(int spriteId) {
  // 1 means selected; any other value, including the default 0, clears the highlight.
  if (ClickedBG) ClickedBG->setActive(spriteId == 1);
}

void ItemBarController::OnBarClicked() {
  if (auto* screen = KitchenEquipmentUpgradeController::current()) screen->OnClick(&gameObject());
}
