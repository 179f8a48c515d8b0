#pragma once
// A bunch button of the purchase panel: its object name is the number of items it buys. A tap
// (Button method "OnClick") hands the button's own object to the panel.

#include "engine/object.h"
#include "engine/reflect.h"
#include "levelplay/ingredient_purchase_controller.h"

class BunchBuyButton : public engine::Component {
 public:
  engine::Ref<IngredientPurchaseController> panel;
  void OnClick();
  static void reflect(engine::TypeBuilder<BunchBuyButton>& t) {
    t.field("panel", &BunchBuyButton::panel).method("OnClick", &BunchBuyButton::OnClick);
  }
};
