#pragma once
// One item of the older shop: its index (the saved "shopItem-" key), its price in the older
// coins ("PlayerMoney") and its price tag.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class ShopItemProperties : public engine::Component {
 public:
  int itemIndex = 0;
  int itemPrice = 0;
  engine::Ref<engine::Label> priceTag;

  void awake() override;

  static void reflect(engine::TypeBuilder<ShopItemProperties>& t) {
    t.field("itemIndex", &ShopItemProperties::itemIndex)
        .field("itemPrice", &ShopItemProperties::itemPrice)
        .field("priceTag", &ShopItemProperties::priceTag);
  }
};
