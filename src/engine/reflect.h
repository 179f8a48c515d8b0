#pragma once
// Reflection of component types: the name a scene file uses, the fields a scene file may set,
// and the methods that buttons, tweens and delayed invocation call by name.
//
//   class Spinner : public engine::Component {
//    public:
//     float speed = 90;
//     void Reverse() { speed = -speed; }
//     static void reflect(engine::TypeBuilder<Spinner>& t) {
//       t.field("speed", &Spinner::speed).method("Reverse", &Spinner::Reverse);
//     }
//   };
//   registry.add<Spinner>("Spinner");

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/asset_types.h"
#include "engine/data.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

// A refused data file: names the file, the line and the field.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, int line, std::string field, std::string msg);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_;
  int line_;
  std::string field_;
};

class Assets;

// State of one file being loaded: where errors point, and references still to resolve.
class LoadContext {
 public:
  LoadContext(std::string file, Assets* assets) : file_(std::move(file)), assets_(assets) {}
  const std::string& file() const { return file_; }
  Assets* assets() const { return assets_; }
  [[noreturn]] void fail(const DataNode& at, const std::string& field, const std::string& msg) const;
  [[noreturn]] void failLine(int line, const std::string& field, const std::string& msg) const;

  // Field path shown in errors ("MainGameController.targetCoin").
  std::string fieldPath;

  struct PendingRef {
    std::string path;
    int line;
    std::string field;
    std::function<bool(GameObject*)> assign;  // false: the object lacks what the field needs
    GameObject* base;                         // paths are relative to this object (null: scene top)
  };
  void deferRef(const DataNode& at, std::string path, std::function<bool(GameObject*)> assign);
  std::vector<PendingRef>& pendingRefs() { return pending_; }
  GameObject* refBase = nullptr;
  // Prefab dependency resolution (set by the loader).
  std::function<Prefab(const std::string& name, const DataNode& at)> prefabResolver;

 private:
  std::string file_;
  Assets* assets_;
  std::vector<PendingRef> pending_;
};

// Decodes one field value from YAML.
template <class T, class Enable = void>
struct FieldCodec;

std::string numberRange(double lo, double hi);  // "-2147483648 to 2147483647"

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void decode(const DataNode& n, T& out, LoadContext& ctx) {
    if (!n.isScalar()) ctx.fail(n, ctx.fieldPath, "expected a number");
    double d = 0;
    if (!n.number(d)) ctx.fail(n, ctx.fieldPath, "expected a number, got '" + n.scalar() + "'");
    // A value its field cannot hold would wrap or turn into infinity: refused, not bent.
    if (!std::isfinite(d)) ctx.fail(n, ctx.fieldPath, "expected a finite number, got '" + n.scalar() + "'");
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (d < lo || d > hi) {
      ctx.fail(n, ctx.fieldPath, "'" + n.scalar() + "' is out of range for this field (" + numberRange(lo, hi) + ")");
    }
    if constexpr (std::is_integral_v<T>) {
      if (d != std::trunc(d)) ctx.fail(n, ctx.fieldPath, "expected a whole number");
    }
    out = static_cast<T>(d);
  }
};

template <>
struct FieldCodec<bool> {
  static void decode(const DataNode& n, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
  static void decode(const DataNode& n, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
  static void decode(const DataNode& n, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static void decode(const DataNode& n, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void decode(const DataNode& n, Color& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Sprite> {
  static void decode(const DataNode& n, Sprite& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Sound> {
  static void decode(const DataNode& n, Sound& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Font> {
  static void decode(const DataNode& n, Font& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Prefab> {
  static void decode(const DataNode& n, Prefab& out, LoadContext& ctx);
};

template <class U>
struct FieldCodec<std::vector<U>> {
  static void decode(const DataNode& n, std::vector<U>& out, LoadContext& ctx) {
    if (!n.isSequence()) ctx.fail(n, ctx.fieldPath, "expected a list");
    if constexpr (std::is_same_v<U, bool>) {
      out.assign(n.size(), false);
      for (size_t i = 0; i < n.size(); ++i) {
        bool b = false;
        FieldCodec<bool>::decode(n[i], b, ctx);
        out[i] = b;
      }
    } else {
      out.clear();
      out.resize(n.size());
      for (size_t i = 0; i < n.size(); ++i) FieldCodec<U>::decode(n[i], out[i], ctx);
    }
  }
};

// Reads {ref: Path/To/Object}; `null` leaves the reference empty.
std::string decodeRefPath(const DataNode& n, LoadContext& ctx);

template <>
struct FieldCodec<Ref<GameObject>> {
  static void decode(const DataNode& n, Ref<GameObject>& out, LoadContext& ctx) {
    std::string path = decodeRefPath(n, ctx);
    if (path.empty()) return;
    ctx.deferRef(n, path, [&out](GameObject* g) {
      out = Ref<GameObject>(g);
      return true;
    });
  }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void decode(const DataNode& n, Ref<C>& out, LoadContext& ctx) {
    std::string path = decodeRefPath(n, ctx);
    if (path.empty()) return;
    ctx.deferRef(n, path, [&out](GameObject* g) {
      C* c = g->getComponent<C>();
      out = Ref<C>(c);
      return c != nullptr;
    });
  }
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const DataNode&, LoadContext&)> load;
};

// A range a numeric field's values must keep to (each entry of a list, each part of a vector),
// by what the field means: counts and gaps are not negative, a camera's size is above zero.
class NumberRange {
 public:
  NumberRange(double lo, double hi, bool loOpen, std::string meaning)
      : lo_(lo), hi_(hi), loOpen_(loOpen), meaning_(std::move(meaning)) {}
  template <class F>
  void operator()(const F& v, const DataNode& n, LoadContext& ctx) const {
    if constexpr (std::is_arithmetic_v<F>) {
      one(static_cast<double>(v), n, ctx);
    } else if constexpr (std::is_same_v<F, Vec2>) {
      one(v.x, n[0], ctx);
      one(v.y, n[1], ctx);
    } else if constexpr (std::is_same_v<F, Vec3>) {
      one(v.x, n[0], ctx);
      one(v.y, n[1], ctx);
      if (n.size() > 2) one(v.z, n[2], ctx);
    } else {
      for (size_t i = 0; i < v.size(); ++i) (*this)(v[i], n[i], ctx);
    }
  }

 private:
  void one(double v, const DataNode& at, LoadContext& ctx) const;
  double lo_, hi_;
  bool loOpen_;
  std::string meaning_;
};
NumberRange notNegative(std::string meaning);
NumberRange positive(std::string meaning, double hi = std::numeric_limits<double>::infinity());
NumberRange between(double lo, double hi, std::string meaning);

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;
};

// A check of a whole component once its object is built (its template and its overrides
// applied): empty when fine, else why, with the field it is about in `field`.
using ObjectCheck = std::function<std::string(const Component&, std::string& field)>;

struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  uint8_t hooks = kHookAll;  // which of start / update / lateUpdate the type overrides
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<ObjectCheck> checks;
  const FieldInfo* findField(const std::string& n) const;
  const MethodInfo* findMethod(const std::string& n) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({name, [member](Component& c, const DataNode& n, LoadContext& ctx) {
                              FieldCodec<F>::decode(n, static_cast<T&>(c).*member, ctx);
                            }});
    return *this;
  }
  // Like field(), then `check(value, node, ctx)` may refuse the decoded value with ctx.fail;
  // a check taking the component first, `check(self, value, node, ctx)`, may also derive other
  // members from the value.
  template <class F, class C, class Check>
  TypeBuilder& field(const char* name, F C::*member, Check check) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({name, [member, check](Component& c, const DataNode& n, LoadContext& ctx) {
                              T& self = static_cast<T&>(c);
                              F& v = self.*member;
                              FieldCodec<F>::decode(n, v, ctx);
                              if constexpr (std::is_invocable_v<const Check&, T&, F&, const DataNode&, LoadContext&>) {
                                check(self, v, n, ctx);
                              } else {
                                check(v, n, ctx);
                              }
                            }});
    return *this;
  }
  // `fn(component, field)` returns why the built component is refused (naming `field`), or "".
  template <class Fn>
  TypeBuilder& check(Fn fn) {
    info_.checks.push_back(
        [fn](const Component& c, std::string& field) { return fn(static_cast<const T&>(c), field); });
    return *this;
  }
  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)()) {
    info_.methods.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  // A routine method called by name starts the routine on the component.
  template <class C>
  TypeBuilder& method(const char* name, Routine (C::*fn)()) {
    info_.methods.push_back({name, [fn](Component& c) { c.startRoutine((static_cast<T&>(c).*fn)()); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// A type that does not declare start, update or lateUpdate (nor inherits one from a class that
// does) still has Component's own, empty one: the engine need not call it.
template <class T>
constexpr uint8_t hooksOf() {
  using Empty = void (Component::*)();
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::start), Empty>) h |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::update), Empty>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Empty>) h |= kHookLateUpdate;
  return h;
}

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  template <class T>
  void add(const std::string& name) {
    if (byName_.count(name)) return;  // registering twice is harmless (tests boot many engines)
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->create = [] { return std::make_unique<T>(); };
    }
    info->hooks = hooksOf<T>();
    TypeBuilder<T> b(*info);
    if constexpr (requires { T::reflect(b); }) T::reflect(b);
    byType_[info->type] = info.get();
    byName_[name] = std::move(info);
  }
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index t) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
