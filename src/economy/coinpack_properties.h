#pragma once
// One pack of the older coin-pack screen. Its fields only label it: the coins a tap adds are
// fixed by the pack object's name (see MoneyController).

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class CoinpackProperties : public engine::Component {
 public:
  int itemIndex = 0;
  float itemPrice = 0;  // the price shown
  int itemValue = 0;    // the coin amount shown
  engine::Ref<engine::Label> nameGo;
  engine::Ref<engine::Label> priceGo;

  void start() override;

  static void reflect(engine::TypeBuilder<CoinpackProperties>& t) {
    t.field("itemIndex", &CoinpackProperties::itemIndex)
        .field("itemPrice", &CoinpackProperties::itemPrice)
        .field("itemValue", &CoinpackProperties::itemValue)
        .field("nameGo", &CoinpackProperties::nameGo)
        .field("priceGo", &CoinpackProperties::priceGo);
  }
};
