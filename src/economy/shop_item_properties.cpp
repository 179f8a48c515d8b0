#include "economy/shop_item_properties.h"

#include <string>

#include "frontend/screen_helpers.h"

void ShopItemProperties::awake() {
  frontend::applySavedLanguage();
  if (priceTag) priceTag->text = frontend::localizedFormat("Classic.Price", std::to_string(itemPrice));
}
