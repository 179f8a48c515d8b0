/*
 * Runs the older coin-pack screen: the name of the tapped object decides whether coins are added
 * or the player goes back to the menu.
 */
#include "economy/money_controller.h"

#include <string>

#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"

int MoneyController::packCoins(const std::string& objectName) {
  if (objectName == "coinPack-1") return 250;
  if (objectName == "coinPack-2") return 600;
  if (objectName == "coinPack-3") return 1500;
  // Zero means "not a pack", and onTap relies on it to go on to the back button test.
  return 0;
}

void MoneyController::awake() {
  availableMoney = core::Wallet::olderScreensCoins();
  screens::applySavedLanguage();
  if (playerMoney) playerMoney->text = screens::localizedFormat("Classic.Coins", std::to_string(availableMoney));
}

engine::Routine MoneyController::onTap(engine::GameObject* hit) {
  if (int coins = packCoins(hit->name())) {
    startRoutine(animateButton(hit));
    // The coins are saved before the 1.5 second wait, so leaving during the animation does not
    // lose them.
    core::Wallet::addOlderScreensCoins(coins);
    availableMoney = core::Wallet::olderScreensCoins();
    playSfx(coinsCheckout);
    co_await engine::seconds(1.5f);
    engine::SceneManager::loadScene(tapscreen::kCoinsScene);
  } else if (hit->name() == "BackButton") {
    co_await backToMenu(hit, tapSfx);
  }
}
