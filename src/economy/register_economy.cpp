// Component registration of this folder; each component is added here as it is written.
#include "economy/chair_controller.h"
#include "economy/coinpack_properties.h"
#include "economy/equipmen_details_controller.h"
#include "economy/item_bar_controller.h"
#include "economy/kitchen_equipment_upgrade_controller.h"
#include "economy/kitchen_interior_controller.h"
#include "economy/money_controller.h"
#include "economy/purchase_page_controller.h"
#include "economy/shop_controller.h"
#include "economy/shop_item_properties.h"
#include "economy/speaker_controller.h"
#include "economy/television_controller.h"
#include "economy/upgrade_box_controller.h"
#include "economy/upgrade_page_controller.h"
#include "engine/reflect.h"

// The string is the name the registry knows a class by, and here it repeats the class name letter
// for letter, odd spellings included, as in EquipmenDetailsController. Changing a string breaks
// whatever asks for the component by the old name, even when the class itself is untouched.
// TelevisionController and SpeakerController are entered, but their shared base
// FurnishingController is not. No line here reads what an earlier one added.
void registerEconomyComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<UpgradePageController>("UpgradePageController");
  r.add<UpgradeBoxController>("UpgradeBoxController");
  r.add<PurchasePageController>("PurchasePageController");
  r.add<KitchenEquipmentUpgradeController>("KitchenEquipmentUpgradeController");
  r.add<ItemBarController>("ItemBarController");
  r.add<EquipmenDetailsController>("EquipmenDetailsController");
  r.add<KitchenInteriorController>("KitchenInteriorController");
  r.add<TelevisionController>("TelevisionController");
  r.add<ChairController>("ChairController");
  r.add<SpeakerController>("SpeakerController");
  r.add<ShopController>("ShopController");
  r.add<ShopItemProperties>("ShopItemProperties");
  r.add<MoneyController>("MoneyController");
  r.add<CoinpackProperties>("CoinpackProperties");
}
