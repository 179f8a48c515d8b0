/*
 * Marks the owned items when the screen opens and sells the others. A tap checks the cached
 * balance, pays and records ownership in one batch, then loads the shop scene a second later.
 */
#include "economy/shop_controller.h"

#include "core/saved_keys.h"
#include "core/wallet.h"
#include "economy/shop_item_properties.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"

using engine::Prefs;

void ShopController::awake() {
  availableMoney = core::Wallet::olderScreensCoins();
  screens::applySavedLanguage();
  if (playerMoney) playerMoney->text = screens::localizedFormat("Classic.Coins", std::to_string(availableMoney));
  for (auto& item : totalItemsForSale) {
    auto* p = item ? item->getComponent<ShopItemProperties>() : nullptr;
    if (!p || Prefs::getInt(keys::shopItem(p->itemIndex)) != 1) continue;
    if (auto* r = item->getComponent<engine::SpriteRenderer>()) r->color = {0, 1, 0, 1};
    // Without its collider an owned item can no longer be hit by a tap, so it cannot be paid for
    // twice.
    if (auto* c = item->getComponent<engine::BoxCollider>()) c->setEnabled(false);
  }
}

engine::Routine ShopController::onTap(engine::GameObject* hit) {
  const std::string& name = hit->name();
  if (name == "shopItem-1" || name == "shopItem-2" || name == "shopItem-3") {
    auto* item = hit->getComponent<ShopItemProperties>();
    if (!item || availableMoney < item->itemPrice) co_return;
    startRoutine(animateButton(hit));
    saveName = keys::shopItem(item->itemIndex);
    {
      engine::PrefsBatch batch;  // paid and owned together
      // The wallet has the last word: when it refuses, the key stays unset and nothing is owned.
      if (!core::Wallet::payOlderScreens(item->itemPrice)) co_return;
      Prefs::setInt(saveName, 1);
    }
    // Read back from the wallet, so the cached figure cannot drift from it.
    availableMoney = core::Wallet::olderScreensCoins();
    playSfx(coinsCheckout);
    co_await engine::seconds(1);
    engine::SceneManager::loadScene(tapscreen::kShopScene);
  } else if (name == "BackButton") {
    co_await backToMenu(hit, tapSfx);
  }
}
