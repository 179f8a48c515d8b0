#include "stations/side_request_factory.h"

#include "engine/loader.h"
#include "stations/product_mover.h"
#include "stations/station_pattern.h"

SideRequestFactory::SideRequestFactory() {
  pressTag = "ingredient";
  // The piece counts on the waste counter once it is on a plate, as every plate piece does.
  wasteOnTake = 0;
}

void SideRequestFactory::awake() {
  const size_t index = static_cast<size_t>(id - 1);
  if (id >= 1 && index < ingredientList.size()) item = ingredientList[index];
  if (namePrefix.empty() && item) namePrefix = item->name.substr(item->name.rfind('/') + 1) + "_";
}

void SideRequestFactory::onTaken(engine::GameObject& made) {
  made.setTag("deliveryQueueItem");
  stations::setCollider(&made, false);
  if (auto* m = made.getComponent<ProductMover>()) {
    m->factoryID = id;
    m->needsProcess = false;
  }
}
