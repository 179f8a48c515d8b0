/*
 * Turns nodes of a parsed data file into typed values and reports bad input as a LoadError
 * carrying file, line and field. A decode call checks the node's shape first, then fills its
 * output; a mismatch goes to LoadContext::fail, which throws, so the code after such a check can
 * rely on it. The context is shared along the way and supplies the current field path, the assets
 * and the prefab resolver. Object references are read only as path text here, while deferRef
 * queues the assignment. Type descriptions are looked up in one process-wide registry.
 */
#include "engine/reflect.h"

#include <cstdio>

#include "engine/assets.h"

namespace engine {

static std::string formatLoadError(const std::string& file, int line, const std::string& field,
                                   const std::string& msg) {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  s += ": ";
  if (!field.empty()) s += "field '" + field + "': ";
  s += msg;
  return s;
}

// The base class is initialised before the members, so the message is built while file and field
// still hold their text; the moves come afterwards.
LoadError::LoadError(std::string file, int line, std::string field, std::string msg)
    : std::runtime_error(formatLoadError(file, line, field, msg)),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)) {}

std::string numberRange(double lo, double hi) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.10g to %.10g", lo, hi);
  return buf;
}

void NumberRange::one(double v, const DataNode& at, LoadContext& ctx) const {
  // A NaN fails both comparisons and is therefore rejected, whatever the limits are.
  bool ok = (loOpen_ ? v > lo_ : v >= lo_) && v <= hi_;
  if (ok) return;
  std::string want;
  char buf[64];
  if (std::isinf(hi_)) {
    want = loOpen_ && lo_ == 0 ? "above 0" : (std::snprintf(buf, sizeof buf, "%g or more", lo_), buf);
  } else {
    // Both formats take the same two doubles, so one argument list serves either: limits 0 and 5
    // read "above 0, up to 5" when the lower end is open, "0 to 5" when closed.
    std::snprintf(buf, sizeof buf, loOpen_ ? "above %g, up to %g" : "%g to %g", lo_, hi_);
    want = buf;
  }
  ctx.fail(at, ctx.fieldPath, "expected " + want + " (" + meaning_ + "), got " + (at.isScalar() ? at.scalar() : ""));
}

NumberRange notNegative(std::string meaning) {
  return NumberRange(0, std::numeric_limits<double>::infinity(), false, std::move(meaning));
}
// Zero itself is refused, while hi is still accepted.
NumberRange positive(std::string meaning, double hi) { return NumberRange(0, hi, true, std::move(meaning)); }
NumberRange between(double lo, double hi, std::string meaning) {
  return NumberRange(lo, hi, false, std::move(meaning));
}

void LoadContext::fail(const DataNode& at, const std::string& field, const std::string& msg) const {
  int line = at.line();
  throw LoadError(file_, line, field, msg);
}

void LoadContext::failLine(int line, const std::string& field, const std::string& msg) const {
  throw LoadError(file_, line, field, msg);
}

// The line, fieldPath and refBase are recorded with the request because the context moves on to
// other fields before the reference is assigned.
void LoadContext::deferRef(const DataNode& at, std::string path, std::function<bool(GameObject*)> assign) {
  pending_.push_back({std::move(path), at.line(), fieldPath, std::move(assign), refBase});
}

// Only these six spellings are accepted; "TRUE", "1" or "on" is an error, and out keeps its former
// value then.
void FieldCodec<bool>::decode(const DataNode& n, bool& out, LoadContext& ctx) {
  if (!n.isScalar()) ctx.fail(n, ctx.fieldPath, "expected true or false");
  const std::string& s = n.scalar();
  if (s == "true" || s == "True" || s == "yes") {
    out = true;
  } else if (s == "false" || s == "False" || s == "no") {
    out = false;
  } else {
    ctx.fail(n, ctx.fieldPath, "expected true or false, got '" + s + "'");
  }
}

void FieldCodec<std::string>::decode(const DataNode& n, std::string& out, LoadContext& ctx) {
  // A null node means an empty text, not an error.
  if (n.isNull()) {
    out.clear();
    return;
  }
  if (!n.isScalar()) ctx.fail(n, ctx.fieldPath, "expected a text");
  out = n.scalar();
}

// Vector and colour components go through the float codec, so they follow its rules and its error
// reports.
static float num(const DataNode& n, LoadContext& ctx) {
  float f = 0;
  FieldCodec<float>::decode(n, f, ctx);
  return f;
}

void FieldCodec<Vec2>::decode(const DataNode& n, Vec2& out, LoadContext& ctx) {
  if (!n.isSequence() || n.size() != 2) ctx.fail(n, ctx.fieldPath, "expected [x, y]");
  out = {num(n[0], ctx), num(n[1], ctx)};
}

void FieldCodec<Vec3>::decode(const DataNode& n, Vec3& out, LoadContext& ctx) {
  if (!n.isSequence() || (n.size() != 3 && n.size() != 2)) ctx.fail(n, ctx.fieldPath, "expected [x, y, z]");
  // Two numbers are enough: [1, 2] gives (1, 2, 0).
  out = {num(n[0], ctx), num(n[1], ctx), n.size() == 3 ? num(n[2], ctx) : 0.0f};
}

void FieldCodec<Color>::decode(const DataNode& n, Color& out, LoadContext& ctx) {
  if (n.isScalar() && !n.scalar().empty() && n.scalar()[0] == '#') {
    const std::string& s = n.scalar();
    if (s.size() != 7 && s.size() != 9) ctx.fail(n, ctx.fieldPath, "expected #rrggbb or #rrggbbaa");
    // The index is where a two-digit pair starts, after the '#': "#ff8000" reads ff, 80 and 00 at
    // 1, 3 and 5, giving 1, about 0.502 and 0, with alpha 1.
    auto hex = [&](size_t i) {
      try {
        return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
      } catch (...) {
        // stoi throws when a pair does not start as a number; fail throws in turn, so the lambda
        // never ends without a value.
        ctx.fail(n, ctx.fieldPath, "bad colour '" + s + "'");
      }
    };
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!n.isSequence() || (n.size() != 3 && n.size() != 4))
    ctx.fail(n, ctx.fieldPath, "expected [r, g, b, a] or #rrggbb");
  // List components are not divided by 255, unlike hex pairs; a missing alpha means opaque.
  out = {num(n[0], ctx), num(n[1], ctx), num(n[2], ctx), n.size() == 4 ? num(n[3], ctx) : 1.0f};
}

// An empty result stands for "no asset", from a null node or an empty name. The size check refuses
// additional keys beside the kind.
static std::string assetName(const DataNode& n, const char* kind, LoadContext& ctx) {
  if (n.isNull()) return {};
  if (!n.isMap() || !n[kind] || !n[kind].isScalar() || n.size() != 1) {
    ctx.fail(n, ctx.fieldPath, std::string("expected {") + kind + ": NAME}");
  }
  return n[kind].scalar();
}

namespace {
// {kind: NAME} looked up through `find`; a missing or broken asset fails at the line naming it.
template <class Handle, class Find>
void decodeAsset(const DataNode& n, Handle& out, LoadContext& ctx, const char* kind, Find find) {
  std::string name = assetName(n, kind, ctx);
  if (name.empty()) {
    out = nullptr;
    return;
  }
  try {
    // Without an asset store the handle stays null, so any named asset is reported as missing
    // below.
    out = ctx.assets() ? find(*ctx.assets(), name) : nullptr;
  } catch (const std::runtime_error& e) {  // a broken file: point at the line that names it
    // LoadError is itself a runtime_error, so a failure inside the asset's own file ends up quoted
    // in the message for this line.
    ctx.fail(n, ctx.fieldPath, e.what());
  }
  // This check sits outside the try block; inside it, its own error would be caught and wrapped a
  // second time.
  if (!out) ctx.fail(n, ctx.fieldPath, std::string("missing ") + kind + " '" + name + "'");
}
}  // namespace

void FieldCodec<Sprite>::decode(const DataNode& n, Sprite& out, LoadContext& ctx) {
  decodeAsset(n, out, ctx, "sprite", [](Assets& a, const std::string& name) { return a.sprite(name); });
}

void FieldCodec<Sound>::decode(const DataNode& n, Sound& out, LoadContext& ctx) {
  decodeAsset(n, out, ctx, "sound", [](Assets& a, const std::string& name) { return a.sound(name); });
}

void FieldCodec<Font>::decode(const DataNode& n, Font& out, LoadContext& ctx) {
  decodeAsset(n, out, ctx, "font", [](Assets& a, const std::string& name) { return a.font(name); });
}

void FieldCodec<Prefab>::decode(const DataNode& n, Prefab& out, LoadContext& ctx) {
  std::string name = assetName(n, "prefab", ctx);
  if (name.empty()) {
    out = nullptr;
    return;
  }
  // Checked after the empty name, so a null prefab field loads even where no resolver is set.
  if (!ctx.prefabResolver) ctx.fail(n, ctx.fieldPath, "templates cannot be used here");
  out = ctx.prefabResolver(name, n);
}

std::string decodeRefPath(const DataNode& n, LoadContext& ctx) {
  if (n.isNull()) return {};
  if (!n.isMap() || !n["ref"] || !n["ref"].isScalar() || n.size() != 1) {
    ctx.fail(n, ctx.fieldPath, "expected {ref: Path/To/Object}");
  }
  std::string p = n["ref"].scalar();
  // Callers get an empty path for a null node, so an empty written name must fail here to stay
  // distinguishable from "no reference".
  if (p.empty()) ctx.fail(n, ctx.fieldPath, "empty reference");
  return p;
}

// A linear search where the first match wins; the pointer refers into the type's own list, so it
// must not outlive that entry.
const FieldInfo* TypeInfo::findField(const std::string& n) const {
  for (auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::string& n) const {
  for (auto& m : methods) {
    if (m.name == n) return &m;
  }
  return nullptr;
}

// Built on first use, so code running during static initialisation can reach the registry
// regardless of the order in which source files are initialised.
TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> v;
  for (auto& [k, _] : byName_) v.push_back(k);
  return v;
}

}  // namespace engine
