#include "levelplay/placement.h"

#include <set>
#include <string>

void Placement::apply(engine::GameObject& item, engine::GameObject& onto, int itemsThere) const {
  item.transform().setParent(&onto.transform(), true);
  item.transform().setLocalPosition(localFor(itemsThere));
  if (upright || turn != 0) item.transform().setLocalEulerAngles({0, 0, turn});
  if (scale > 0) item.transform().setLocalScale({scale, scale, scale});
}

void engine::FieldCodec<Placement>::decode(const YAML::Node& n, Placement& out, LoadContext& ctx) {
  if (!n.IsMap())
    ctx.fail(n, ctx.fieldPath, "expected {at: [x, y, z], perItem: [x, y, z], scale: s, upright: true, turn: degrees}");
  Placement p;
  const std::string base = ctx.fieldPath;
  std::set<std::string> seen;
  for (auto it = n.begin(); it != n.end(); ++it) {
    const std::string key = it->first.Scalar();
    ctx.fieldPath = base + "." + key;
    if (!seen.insert(key).second) ctx.fail(it->first, ctx.fieldPath, "given twice");
    if (key == "at") {
      FieldCodec<Vec3>::decode(it->second, p.at, ctx);
    } else if (key == "perItem") {
      FieldCodec<Vec3>::decode(it->second, p.perItem, ctx);
    } else if (key == "scale") {
      FieldCodec<float>::decode(it->second, p.scale, ctx);
      if (p.scale < 0) ctx.fail(it->second, ctx.fieldPath, "a scale is not negative");
    } else if (key == "upright") {
      FieldCodec<bool>::decode(it->second, p.upright, ctx);
    } else if (key == "turn") {
      FieldCodec<float>::decode(it->second, p.turn, ctx);
    } else {
      ctx.fail(it->first, ctx.fieldPath, "unknown key (at, perItem, scale, upright or turn)");
    }
  }
  ctx.fieldPath = base;
  out = p;
}
