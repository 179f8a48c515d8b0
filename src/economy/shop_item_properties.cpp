#include "economy/shop_item_properties.h"

#include <string>

void ShopItemProperties::awake() {
  if (priceTag) priceTag->text = "$" + std::to_string(itemPrice);
}
