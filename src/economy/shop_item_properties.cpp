/*
 * Fills the price tag at awake, from a price that must be set by then.
 */
#include "economy/shop_item_properties.h"

#include <string>

#include "services/screen_helpers.h"

void ShopItemProperties::awake() {
  screens::applySavedLanguage();
  if (priceTag) priceTag->text = screens::localizedFormat("Classic.Price", std::to_string(itemPrice));
}
