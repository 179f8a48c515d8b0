/*
 * Runs the equipment screen and holds the navigation helpers it shares with the interior screen.
 * Opening it loads the balances, highlights the first bar and, on the first update, fills the
 * details panel from that bar. A tap on a bar moves the highlight and refills the panel. The
 * balance labels are rewritten from the Globals mirrors each frame, so a payment made through
 * core::Wallet shows up without a call to this class.
 */
#include "economy/kitchen_equipment_upgrade_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "economy/equipmen_details_controller.h"
#include "economy/item_bar_controller.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"

namespace economy {

void openLevelList() {
  // The list of level 1 stands for the whole theme: if it is absent the table is built, and this
  // must happen before the scene changes.
  if (!Globals::orderListFor(Globals::currentTheme, 1)) screens::buildProductTable(Globals::currentTheme);
  engine::SceneManager::loadScene("LevelScene");
}

void loadBalances() {
  core::Wallet::coins();  // the screen shows the saved balances
  core::Wallet::gems();
}

void goBack(const std::string& fallback) {
  screens::playButtonSound(screens::findButtonSoundObject());
  std::string from = engine::SceneManager::previousSceneName();
  // The three comparisons are evaluated before the conditional, so coming from "LevelScene" gives
  // the fallback. An empty fallback then means the screen stays open.
  std::string to =
      from == "UpgradeScene" || from == "KitchenEquipmentUpgrade" || from == "KitchenInteriorUpgrade" ? from : fallback;
  if (!to.empty()) engine::SceneManager::loadScene(to);
}

}  // namespace economy

engine::Ref<KitchenEquipmentUpgradeController> KitchenEquipmentUpgradeController::current_;

KitchenEquipmentUpgradeController* KitchenEquipmentUpgradeController::current() { return current_.get(); }

void KitchenEquipmentUpgradeController::awake() {
  // The newest screen to wake replaces the one before it.
  current_ = this;
  economy::loadBalances();
}

// Only the highlight is set here; the panel waits for the first update.
void KitchenEquipmentUpgradeController::start() { RefreshList(0); }

void KitchenEquipmentUpgradeController::update() {
  if (!opened_) {
    // Every bar fills the panel in its own start; the first frame's updates follow all of them,
    // so the panel opens on the highlighted first item.
    opened_ = true;
    if (!itemList.empty() && itemList[0]) {
      if (auto* b = itemList[0]->getComponent<ItemBarController>()) b->SetDetailsPanel();
    }
  }
  if (coinLabel) coinLabel->text = screens::formatBalance(Globals::_totalGameCoin);
  if (gemsLabel) gemsLabel->text = screens::formatBalance(Globals::_totalGameGems);
  // The labels come before this return, so they are refreshed with or without a back key.
  if (!screens::takeBackKey()) return;
  auto* details = DetailsPanel ? DetailsPanel->getComponent<EquipmenDetailsController>() : nullptr;
  // An open message takes the back key for itself; leaving the screen needs a second press.
  if (details && details->massegePopUp && details->massegePopUp->activeSelf()) {
    details->OnPurchaseClosed();
    return;
  }
  economy::goBack(closeScene);
}

void KitchenEquipmentUpgradeController::OnClick(engine::GameObject* bar) {
  auto* b = bar ? bar->getComponent<ItemBarController>() : nullptr;
  if (!b) return;
  screens::playButtonSound(screens::findButtonSoundObject());
  // RefreshList compares this id with list positions, so each bar's itemId must equal its index in
  // itemList: itemId 2 highlights itemList[2].
  RefreshList(b->itemId);
  b->SetDetailsPanel();
}

void KitchenEquipmentUpgradeController::RefreshList(int id) {
  for (size_t i = 0; i < itemList.size(); ++i) {
    if (!itemList[i]) continue;
    if (auto* b = itemList[i]->getComponent<ItemBarController>()) b->OnSelectItem(static_cast<int>(i) == id ? 1 : 0);
  }
}

void KitchenEquipmentUpgradeController::OnPlayClicked() { economy::openLevelList(); }

void KitchenEquipmentUpgradeController::OnKitchenInteriorClicked() {
  engine::SceneManager::loadScene("KitchenInteriorUpgrade");
}

// Unlike the back key, the button ignores the previous scene and goes straight to closeScene.
void KitchenEquipmentUpgradeController::OnCloseClicked() {
  screens::playButtonSound(screens::findButtonSoundObject());
  if (!closeScene.empty()) engine::SceneManager::loadScene(closeScene);
}
