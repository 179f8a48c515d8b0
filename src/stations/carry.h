#pragma once
// Carrying a piece under the pointer: it follows the pointer, drawn above the kitchen, while the
// button is held, and is let go where it is once every finger and button is up; the station
// decides what happens there. A station that moves its piece from its update steps it once a
// frame; one that moves it from a routine awaits the whole carry. Where carries differ (when the
// piece looks for what is under it, who raises and lowers the item-in-hand flag, whether it is
// drawn above the kitchen, whether a pot still pours in the frame it is let go) is its style.
//
//   void SliceMover::update() {
//     switch (stations::carryStep(gameObject(), isDragging, kCarry, !isProcessing, !isProcessing,
//                                 [this] { UpdateTarget(); })) {
//       case stations::CarryStep::LetGo: CheckForCorrectPlacement(); return;
//       ...
//   co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { UpdateTarget(); });
//   if (PlateController* plate = stations::emptyPlateInReach(target.get(), gameObject(), 2)) ...
//
// A piece made under the finger (a burger piece, a pinch of spice) starts with `dragging` set:
// it is let go in the first frame with nothing down, even one in which it was never moved.

#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "stations/station_pattern.h"

class TrashBinController;

class PlateController;

namespace stations {

// When the piece looks for what lies under the pointer in a carried frame.
enum class AimAt {
  BeforeMoving,  // then it is moved to the pointer
  AfterMoving,   // from where it now hangs (a bin's lid that opens as the piece comes close)
};

// How a station carries its piece: where it hangs from the pointer, whether it is shown bigger,
// who keeps the item-in-hand flag, when it aims, whether it is drawn above the kitchen.
struct CarryStyle {
  engine::Vec3 offset;                 // from the pointer in x and y; its z absolute
  const engine::Vec3* restScale = {};  // while carried it is `scale` times this, and back when let go
  float scale = 1;
  bool setsHand = true;    // raises the item-in-hand flag in every frame it is carried
  bool clearsHand = true;  // lowers it when let go (false: the level lowers it as the button comes up)
  AimAt aim = AimAt::BeforeMoving;
  bool lifted = true;  // drawn above the kitchen ("Carried") while carried
  // Carried (aimed and moved) in the frame it is let go as well, and carried while `dragging`
  // rather than while the button is held: a pot pours until the frame the finger comes up.
  bool toTheLastFrame = false;
};

enum class CarryStep {
  None,     // neither carried nor let go this frame
  Carried,  // it follows the pointer
  LetGo,    // every finger and button came up: it lies where it was last carried to
};

// One carried frame: the flag (see style), `aim()` before or after the piece goes to the
// pointer, its scale and its drawing above the kitchen.
template <class Aim>
void carryFrame(engine::GameObject& item, const CarryStyle& style, Aim& aim) {
  if (style.setsHand) setItemInHand(true);
  if (style.aim == AimAt::BeforeMoving) aim();
  item.transform().setPosition(carriedAt(style.offset.x, style.offset.y, style.offset.z));
  if (style.restScale) item.transform().setLocalScale(*style.restScale * style.scale);
  if (style.lifted) liftForCarry(&item, true);
  if (style.aim == AimAt::AfterMoving) aim();
}

// Let go: its scale and drawing back, the flag lowered (see style).
void letGo(engine::GameObject& item, const CarryStyle& style);

// One frame of a carry, from the station's update. While `mayCarry` and the button is held (or,
// `toTheLastFrame`, while `dragging`): a carried frame and `dragging` set. In the first frame
// with every finger and button up while `dragging` and `mayLetGo`: `dragging` cleared and the
// piece let go.
template <class Aim>
CarryStep carryStep(engine::GameObject& item, bool& dragging, const CarryStyle& style, bool mayCarry, bool mayLetGo,
                    Aim aim) {
  const bool held = buttonHeld();
  if (mayCarry && (held || (style.toTheLastFrame && dragging))) {
    carryFrame(item, style, aim);
    dragging = true;
    if (held) return CarryStep::Carried;
  }
  if (!anyPointerDown() && dragging && mayLetGo) {
    dragging = false;
    letGo(item, style);
    return CarryStep::LetGo;
  }
  return CarryStep::None;
}
inline CarryStep carryStep(engine::GameObject& item, bool& dragging, const CarryStyle& style, bool mayCarry,
                           bool mayLetGo) {
  return carryStep(item, dragging, style, mayCarry, mayLetGo, [] {});
}

// The same carry from the piece's own routine: a carried frame every frame (`aim` as the style
// says), ending in the frame of the release with the piece let go. The flag is the caller's
// unless the style raises or lowers it.
engine::Routine carryUntilLetGo(engine::GameObject& item, CarryStyle style, std::function<void()> aim = {});
// At `offset`, aiming first, leaving the flag to the caller.
engine::Routine carryUntilLetGo(engine::GameObject& item, engine::Vec3 offset, std::function<void()> aim = {});

// A burnt piece carried to the bin from its own routine until it is let go, the bin's lid open
// while the piece hangs within `reach` of it; `letGoOver` is then the bin it was let go within
// reach of, else null.
engine::Routine carryToBin(engine::GameObject& item, const engine::Ref<engine::GameObject>& bin, float reach,
                           TrashBinController*& letGoOver);

// The plate `target` is, when it holds nothing and `item` lies at most `reach` from it.
PlateController* emptyPlateInReach(engine::GameObject* target, const engine::GameObject& item, float reach);
// A piece that goes only onto an empty plate, let go within `reach` of the plate `target` that
// holds something: the plate says so.
void refuseOnFullPlate(engine::GameObject* target, const engine::GameObject& item, float reach);

}  // namespace stations
