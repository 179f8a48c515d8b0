#pragma once
// Where an item lies on what it is put on (a plate, a grill, a machine), as a field of the
// item's template:
//
//   onPlate: {at: [0, 0.1, -0.05], perItem: [0, 0.15, -0.05]}   # stacked: one step per item
//   onGrill: {at: [-0.16, -0.11, -0.2], scale: 0.3}              # and a uniform scale
//   onPlate: {at: [0, 0, -0.1], perItem: [0, 0, -0.05], upright: true}  # rotation cleared
//   onPlate: {at: [0, 0.2, -0.22], scale: 1.2, turn: -90}         # turned about the view axis
//
// `at` is the local position when nothing lies there yet; `perItem` is added once for every item
// already there (a plate's itemOnPlate), which is how pieces stack.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

struct Placement {
  engine::Vec3 at{};
  engine::Vec3 perItem{};  // added once per item already there
  float scale = 0;         // the uniform local scale once placed; 0 keeps the item's
  bool upright = false;    // clears the item's rotation
  float turn = 0;          // degrees about the view axis once placed (rotation otherwise kept)

  engine::Vec3 localFor(int itemsThere) const { return at + perItem * static_cast<float>(itemsThere); }
  // Makes `item` a child of `onto` at this place (world position, then the local one).
  void apply(engine::GameObject& item, engine::GameObject& onto, int itemsThere = 0) const;
};

namespace engine {
template <>
struct FieldCodec<Placement> {
  static void decode(const engine::DataNode& n, Placement& out, LoadContext& ctx);
};
}  // namespace engine
