/*
 * Registers the customer, plate, bin and ingredient components in the shared type registry.
 * PlateController, TrashBinController and WishPopUpScript list their own fields in a static
 * reflect function, so a new field of theirs is added there and not here.
 */
#include "engine/reflect.h"
#include "levelplay/bunch_buy_button.h"
#include "levelplay/customer_controller.h"
#include "levelplay/customer_look.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "levelplay/wish_pop_up_script.h"

void registerStockComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<CustomerController>("CustomerController");
  r.add<CustomerLook>("CustomerLook");
  r.add<WishPopUpScript>("WishPopUpScript");
  r.add<PlateController>("PlateController");
  r.add<TrashBinController>("TrashBinController");
  r.add<IngredientManager>("IngredientManager");
  r.add<IngredientPurchaseController>("IngredientPurchaseController");
  r.add<BunchBuyButton>("BunchBuyButton");
}
