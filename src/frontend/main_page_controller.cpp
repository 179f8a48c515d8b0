#include "frontend/main_page_controller.h"

#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/prefs.h"
#include "services/screen_helpers.h"

using engine::Prefs;

void MainPageController::start() {
  // A balance without a readable value starts afresh alone; the other keeps what it holds.
  core::Wallet::openBalances(1000, 5);
  float coins = core::Wallet::coins();
  float gems = core::Wallet::gems();
  if (coinLable) coinLable->text = screens::formatBalance(coins);
  if (gemsLable) gemsLable->text = screens::formatBalance(gems);
}

void MainPageController::ClearStatus() { Prefs::deleteAll(); }
