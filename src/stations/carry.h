#pragma once
// Carrying a piece under the pointer: it follows the pointer, drawn above the kitchen, while the
// button is held, and is let go where it is once every finger and button is up; the station
// decides what happens there. A station that moves its piece from its update steps it once a
// frame; one that moves it from a routine awaits the whole carry.
//
//   void SliceMover::update() {
//     switch (stations::carryStep(gameObject(), isDragging, kCarry, !isProcessing, !isProcessing,
//                                 [this] { UpdateTarget(); })) {
//       case stations::CarryStep::LetGo: CheckForCorrectPlacement(); return;
//       ...
//   co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { UpdateTarget(); });
//   if (PlateController* plate = stations::emptyPlateInReach(target.get(), gameObject(), 2)) ...

#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "stations/station_pattern.h"

class PlateController;

namespace stations {

// How a station carries its piece: where it hangs from the pointer, whether it is shown bigger,
// whether it counts as the thing in hand.
struct CarryStyle {
  engine::Vec3 offset;                 // from the pointer in x and y; its z absolute
  const engine::Vec3* restScale = {};  // while carried it is `scale` times this (none: its scale stays)
  float scale = 1;
  bool holdsHand = true;  // sets the item-in-hand flag while carried, clears it when let go
};

enum class CarryStep {
  None,     // neither carried nor let go this frame
  Carried,  // it follows the pointer
  LetGo,    // every finger and button came up: it lies where it was last carried to
};

// One frame of a carry, from the station's update. While `mayCarry` and the button is held: the
// item-in-hand flag (see style), `aim()` (the piece looks for what is under the pointer), then
// the piece at the pointer, drawn above the kitchen, and `dragging` set. In the first frame with
// every finger and button up while `dragging` and `mayLetGo`: `dragging` cleared, its scale and
// drawing back, the flag cleared.
template <class Aim>
CarryStep carryStep(engine::GameObject& item, bool& dragging, const CarryStyle& style, bool mayCarry, bool mayLetGo,
                    Aim aim) {
  if (buttonHeld() && mayCarry) {
    if (style.holdsHand) setItemInHand(true);
    aim();
    dragging = true;
    item.transform().setPosition(carriedAt(style.offset.x, style.offset.y, style.offset.z));
    if (style.restScale) item.transform().setLocalScale(*style.restScale * style.scale);
    liftForCarry(&item, true);
    return CarryStep::Carried;
  }
  if (!anyPointerDown() && dragging && mayLetGo) {
    dragging = false;
    if (style.restScale) item.transform().setLocalScale(*style.restScale);
    liftForCarry(&item, false);
    if (style.holdsHand) setItemInHand(false);
    return CarryStep::LetGo;
  }
  return CarryStep::None;
}
inline CarryStep carryStep(engine::GameObject& item, bool& dragging, const CarryStyle& style, bool mayCarry,
                           bool mayLetGo) {
  return carryStep(item, dragging, style, mayCarry, mayLetGo, [] {});
}

// Each frame, `aim` first (the piece looks for the plate under the pointer), then the piece is
// placed at the pointer's position plus `offset` in x and y, at the absolute z of `offset`. Runs
// nested in the piece's own routine and ends in the frame of the release.
engine::Routine carryUntilLetGo(engine::GameObject& item, engine::Vec3 offset, std::function<void()> aim = {});

// The plate `target` is, when it holds nothing and `item` lies at most `reach` from it.
PlateController* emptyPlateInReach(engine::GameObject* target, const engine::GameObject& item, float reach);

}  // namespace stations
