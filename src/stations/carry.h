#pragma once
// Carrying a piece that is already out of its dispenser (a toast, a baked pizza, a warm dosa):
// it follows the pointer, drawn above the kitchen, until every finger and button is up, and is
// then let go where it is. The station decides what happens there.
//
//   co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { UpdateTarget(); });
//   if (PlateController* plate = stations::emptyPlateInReach(target.get(), gameObject(), 2)) ...

#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

class PlateController;

namespace stations {

// Each frame, `aim` first (the piece looks for the plate under the pointer), then the piece is
// placed at the pointer's position plus `offset` in x and y, at the absolute z of `offset`. Runs
// nested in the piece's own routine and ends in the frame of the release.
engine::Routine carryUntilLetGo(engine::GameObject& item, engine::Vec3 offset, std::function<void()> aim = {});

// The plate `target` is, when it holds nothing and `item` lies at most `reach` from it.
PlateController* emptyPlateInReach(engine::GameObject* target, const engine::GameObject& item, float reach);

}  // namespace stations
