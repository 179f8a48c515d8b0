/*
 * Reads a placement from level data and applies it to an item: the item becomes a child of its
 * holder and takes a local position stepped by how many items lie there, while rotation and scale
 * change only if the data asks.
 */
#include "levelplay/placement.h"

#include <string>

void Placement::apply(engine::GameObject& item, engine::GameObject& onto, int itemsThere) const {
  item.transform().setParent(&onto.transform(), true);
  item.transform().setLocalPosition(localFor(itemsThere));
  // Either setting overwrites all three angles: turn -90 gives {0, 0, -90}, upright alone gives
  // {0, 0, 0}.
  if (upright || turn != 0) item.transform().setLocalEulerAngles({0, 0, turn});
  if (scale > 0) item.transform().setLocalScale({scale, scale, scale});
}

void engine::FieldCodec<Placement>::decode(const engine::DataNode& n, Placement& out, LoadContext& ctx) {
  if (!n.isMap())
    ctx.fail(n, ctx.fieldPath, "expected {at: [x, y, z], perItem: [x, y, z], scale: s, upright: true, turn: degrees}");
  // Decoding starts from a fresh value, so a key left out means its default, not what `out` held.
  Placement p;
  const std::string base = ctx.fieldPath;
  for (size_t i = 0; i < n.size(); ++i) {
    const std::string& key = n.key(i).scalar();
    const DataNode& value = n.value(i);
    // Lets an error name the exact field, such as "onPlate.scale".
    ctx.fieldPath = base + "." + key;
    if (key == "at") {
      FieldCodec<Vec3>::decode(value, p.at, ctx);
    } else if (key == "perItem") {
      FieldCodec<Vec3>::decode(value, p.perItem, ctx);
    } else if (key == "scale") {
      FieldCodec<float>::decode(value, p.scale, ctx);
      if (p.scale < 0) ctx.fail(value, ctx.fieldPath, "a scale is not negative");
    } else if (key == "upright") {
      FieldCodec<bool>::decode(value, p.upright, ctx);
    } else if (key == "turn") {
      FieldCodec<float>::decode(value, p.turn, ctx);
    } else {
      ctx.fail(n.key(i), ctx.fieldPath, "unknown key (at, perItem, scale, upright or turn)");
    }
  }
  ctx.fieldPath = base;
  out = p;
}
