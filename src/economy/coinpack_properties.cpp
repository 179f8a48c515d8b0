/*
 * Fills the pack's two labels once, at start, after applying the saved language that both
 * localized texts depend on.
 */
#include "economy/coinpack_properties.h"

#include <string>

#include "services/screen_helpers.h"

void CoinpackProperties::start() {
  screens::applySavedLanguage();
  if (nameGo) nameGo->text = screens::localizedFormat("Classic.PackCoins", std::to_string(itemValue));
  if (priceGo) priceGo->text = screens::localizedFormat("Classic.PackPrice", screens::formatNumber(itemPrice));
}
