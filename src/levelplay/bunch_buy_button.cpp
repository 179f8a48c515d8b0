/*
 * Sends the tap to the linked panel, else to a parent's.
 */
#include "levelplay/bunch_buy_button.h"

void BunchBuyButton::OnClick() {
  IngredientPurchaseController* p = panel.get();
  if (!p) p = gameObject().getComponentInParent<IngredientPurchaseController>();
  if (p) p->OnBunchClick(&gameObject());
}
