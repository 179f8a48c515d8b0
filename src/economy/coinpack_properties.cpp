#include "economy/coinpack_properties.h"

#include <string>

#include "frontend/screen_helpers.h"

void CoinpackProperties::start() {
  frontend::applySavedLanguage();
  if (nameGo) nameGo->text = frontend::localizedFormat("Classic.PackCoins", std::to_string(itemValue));
  if (priceGo) priceGo->text = frontend::localizedFormat("Classic.PackPrice", frontend::formatNumber(itemPrice));
}
