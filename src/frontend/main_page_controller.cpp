#include "frontend/main_page_controller.h"

#include "engine/prefs.h"
#include "frontend/screen_helpers.h"
#include "levelplay/saved_keys.h"

using engine::Prefs;

void MainPageController::start() {
  float coins = Prefs::getFloat(keys::gameCoin, -1);
  float gems = Prefs::getFloat(keys::gameGems, -1);
  if (coins == -1 || gems == -1) {
    coins = 1000;
    gems = 5;
    Prefs::setFloat(keys::gameCoin, coins);
    Prefs::setFloat(keys::gameGems, gems);
  }
  if (coinLable) coinLable->text = frontend::formatBalance(coins);
  if (gemsLable) gemsLable->text = frontend::formatBalance(gems);
}

void MainPageController::ClearStatus() { Prefs::deleteAll(); }
