/*
 * Shows the item picked on the equipment screen and sells its next upgrade. A bar hands its data
 * and itself to RefreshPanel, which keeps them for the later tap on the upgrade button. That tap
 * reads the saved balances again, then either shows a message or pays, raises the bar's progress
 * and saves it. The bar is then told to set itself up again from the new level.
 */
#include "economy/equipmen_details_controller.h"

#include <SDL.h>

#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "economy/item_bar_controller.h"
#include "economy/kitchen_equipment_upgrade_controller.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "services/screen_helpers.h"
#include "services/tap_screen.h"

using engine::Prefs;

void EquipmenDetailsController::awake() {
  if (massegePopUp) massegePopUp->setActive(false);
}

// These copies come from the mirrors and are replaced by the saved balances at each upgrade tap.
void EquipmenDetailsController::start() {
  coinInHand = Globals::_totalGameCoin;
  gemsInhand = Globals::_totalGameGems;
}

void EquipmenDetailsController::RefreshPanel(int id, const std::string& name, const std::string& image, float coin,
                                             float gems, ItemBarController* bar) {
  itemId = id;
  itemNameString = name;
  imageName = image;
  coinAmountValue = coin;
  gemsAmountValue = gems;
  currentItem = bar;
  // Level 2 still offers an upgrade; at level 3, or without a bar, the button and both price
  // panels are hidden.
  bool more = bar && bar->progress < ItemBarController::kTopLevel;
  for (engine::GameObject* g : {UpgradeButton.get(), CoinPanel.get(), GemsPanel.get()}) {
    if (g) g->setActive(more);
  }
  GoRefreshPanel();
}

void EquipmenDetailsController::GoRefreshPanel() {
  if (itemImage) {
    if (auto* r = itemImage->getComponent<engine::SpriteRenderer>()) {
      engine::Sprite s;
      if (engine::Engine* e = engine::Engine::current()) s = e->assets().sprite("equipment/" + imageName);
      // A missing picture is logged and the previous sprite stays, so the image never goes blank.
      if (s) {
        r->sprite = s;
      } else {
        SDL_Log("equipment screen: no picture 'equipment/%s' for item %d", imageName.c_str(), itemId);
      }
    }
  }
  if (itemName) itemName->text = itemNameString;
  if (coinAmount) coinAmount->text = screens::formatNumber(coinAmountValue);
  if (gemsAmount) gemsAmount->text = screens::formatNumber(gemsAmountValue);
}

void EquipmenDetailsController::OnUpgradeClicked() {
  // The balances move outside this screen (a level's customers, its reward or penalty, the
  // social meter's prize, a rewarded video): the saved ones are the truth, never the copy
  // taken when the screen opened.
  coinInHand = core::Wallet::coins();
  gemsInhand = core::Wallet::gems();
  // DoUpgradeHere uses the bar without a null test, so it relies on this line, which also stops a
  // top-level item from being paid for again.
  if (!currentItem || currentItem->progress >= ItemBarController::kTopLevel) return;
  // Coins are tested first, so a player short of both is told about coins. A balance equal to the
  // price is enough: 500 coins buy an upgrade costing 500.
  if (coinAmountValue > coinInHand) {
    showMessage("Equipment.NotEnoughCoin");
  } else if (gemsAmountValue > gemsInhand) {
    showMessage("Equipment.NotEnoughGems");
  } else {
    DoUpgradeHere();
  }
}

void EquipmenDetailsController::DoUpgradeHere() {
  ItemBarController* bar = currentItem.get();
  {
    // Paid and upgraded together: a kill between the writes must not keep one without the other.
    engine::PrefsBatch batch;
    // Pay makes its own check, and a refusal leaves before the progress is touched.
    if (!core::Wallet::pay(coinAmountValue, gemsAmountValue)) return;
    bar->progress += 1;
    Prefs::setInt(keys::itemProgress(bar->itemId), bar->progress);
  }
  coinInHand = core::Wallet::coins();
  gemsInhand = core::Wallet::gems();
  // Runs after the raised progress is set, since the bar must show the new level.
  bar->SetInitials();
  tapscreen::playOn(gameObject(), upgradeSfx);
  screens::popIn(itemImage.get(), 0.6f, 0.4f);
}

void EquipmenDetailsController::showMessage(const std::string& key) {
  tapscreen::playOn(gameObject(), refuseSfx);
  if (PopUpMassege) {
    // The language is applied before the lookup, so the message comes out in the saved one.
    screens::applySavedLanguage();
    PopUpMassege->text = engine::Loc::get(key);
  }
  screens::popIn(massegePopUp.get());
}

void EquipmenDetailsController::OnPurchaseClosed() {
  if (massegePopUp) massegePopUp->setActive(false);
}
