#include "stations/carry.h"

#include "levelplay/plate_controller.h"
#include "stations/station_pattern.h"

namespace stations {

engine::Routine carryUntilLetGo(engine::GameObject& item, engine::Vec3 offset, std::function<void()> aim) {
  liftForCarry(&item, true);
  while (true) {
    if (aim) aim();
    item.transform().setPosition(carriedAt(offset.x, offset.y, offset.z));
    if (!anyPointerDown()) break;
    co_await engine::nextFrame();
  }
  liftForCarry(&item, false);
}

PlateController* emptyPlateInReach(engine::GameObject* target, const engine::GameObject& item, float reach) {
  PlateController* plate = plateOf(target);
  // At most the reach: a piece exactly at the edge of the plate is served.
  if (!plate || !plate->deliveredProduct.empty() || distance(target, &item) > reach) return nullptr;
  return plate;
}

}  // namespace stations
