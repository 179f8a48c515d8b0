// Component registration of this folder; each component is added here as it is written.
#include "economy/purchase_page_controller.h"
#include "economy/upgrade_box_controller.h"
#include "economy/upgrade_page_controller.h"
#include "engine/reflect.h"

void registerEconomyComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<UpgradePageController>("UpgradePageController");
  r.add<UpgradeBoxController>("UpgradeBoxController");
  r.add<PurchasePageController>("PurchasePageController");
}
