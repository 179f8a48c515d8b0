/*
 * Turns the per-frame carry into routines that a station can await, and judges at the end whether
 * a plate takes the piece. Both the offset overload and carryToBin run through the general
 * carryUntilLetGo, so the release is handled in one place. The piece is held by reference across
 * frames and must outlive the carry.
 */
#include "stations/carry.h"

#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "stations/station_pattern.h"

namespace stations {

void letGo(engine::GameObject& item, const CarryStyle& style) {
  if (style.restScale) item.transform().setLocalScale(*style.restScale);
  if (style.lifted) liftForCarry(&item, false);
  if (style.clearsHand) setItemInHand(false);
}

// The style and `aim` are taken by value because the routine lives on over many frames;
// `restScale` inside the style is still a pointer, so its scale must outlast the carry.
engine::Routine carryUntilLetGo(engine::GameObject& item, CarryStyle style, std::function<void()> aim) {
  auto aimNow = [&aim] {
    if (aim) aim();
  };
  while (true) {
    carryFrame(item, style, aimNow);
    // Tested after the carried frame, so the piece is aimed and moved at least once, and once more
    // in the frame of the release.
    if (!anyPointerDown()) break;
    co_await engine::nextFrame();
  }
  letGo(item, style);
}

engine::Routine carryUntilLetGo(engine::GameObject& item, engine::Vec3 offset, std::function<void()> aim) {
  CarryStyle style{.offset = offset, .setsHand = false, .clearsHand = false};
  co_await carryUntilLetGo(item, style, std::move(aim));
}

PlateController* emptyPlateInReach(engine::GameObject* target, const engine::GameObject& item, float reach) {
  // The null test comes first, since the contents are read through the plate.
  PlateController* plate = plateOf(target);
  // At most the reach: a piece exactly at the edge of the plate is served.
  if (!plate || !plate->deliveredProduct.empty() || distance(target, &item) > reach) return nullptr;
  return plate;
}

void refuseOnFullPlate(engine::GameObject* target, const engine::GameObject& item, float reach) {
  PlateController* plate = plateOf(target);
  if (plate && !plate->deliveredProduct.empty()) refuseInReach(target, item, reach, "GameScene.NeedsEmptyPlate");
}

engine::Routine carryToBin(engine::GameObject& item, const engine::Ref<engine::GameObject>& bin, float reach,
                           TrashBinController*& letGoOver) {
  TrashBinController* lid = nullptr;
  bool inReach = false;
  // Aims after moving, so the lid answers to where the piece hangs in this frame.
  const CarryStyle toBin{.offset = {0, 0, -1.0f}, .setsHand = false, .clearsHand = false, .aim = AimAt::AfterMoving};
  co_await carryUntilLetGo(item, toBin, [&] {
    lid = bin ? bin->getComponent<TrashBinController>() : nullptr;
    inReach = lid && distance(bin.get(), &item) <= reach;
    if (lid) lid->updateDoorState(inReach ? 1 : 0);
  });
  // Both values date from the release frame, so a bin passed earlier in the carry does not count.
  letGoOver = inReach ? lid : nullptr;
}

}  // namespace stations
