/*
 * Shows the saved coin and gem balances on the menu, creating them first where needed.
 */
#include "frontend/main_page_controller.h"

#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "services/screen_helpers.h"

using engine::Prefs;

void MainPageController::start() {
  float coins = Prefs::getFloat(keys::gameCoin, -1);
  float gems = Prefs::getFloat(keys::gameGems, -1);
  // -1 marks a missing key. One missing balance resets both, so 300 saved coins without gems
  // become 1000 and 5.
  if (coins == -1 || gems == -1) {
    coins = 1000;
    gems = 5;
    Prefs::setFloat(keys::gameCoin, coins);
    Prefs::setFloat(keys::gameGems, gems);
  }
  if (coinLable) coinLable->text = screens::formatBalance(coins);
  if (gemsLable) gemsLable->text = screens::formatBalance(gems);
}

void MainPageController::ClearStatus() { Prefs::deleteAll(); }
