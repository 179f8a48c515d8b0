/*
 * Applies the saved language before the unit words are looked up, so both labels read in that
 * language.
 */
#include "economy/upgrade_box_controller.h"

#include <string>

#include "engine/i18n.h"
#include "services/screen_helpers.h"

void UpgradeBoxController::SetLanguage() {
  screens::applySavedLanguage();
  if (sec) sec->text = std::to_string(secValue) + " " + engine::Loc::get("Shop.Seconds");
  if (coin) coin->text = std::to_string(coinValue) + " " + engine::Loc::get("Shop.Coins");
}
