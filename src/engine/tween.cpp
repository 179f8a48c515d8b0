/*
 * Moves, scales, turns and shakes game objects, or feeds a changing number to a callback, over
 * game time. Starting a tween just queues an Item through add(); the object is first touched by
 * update(). For each live item update() takes the delay off its clock, reads the start value on
 * the first active frame, turns elapsed time into progress, shapes that with ease() and writes the
 * result. Stopped and finished items are flagged dead and leave the list after the pass, so a
 * callback can stop or add tweens while it runs. The Tween functions forward to the running
 * engine's system.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/engine.h"
#include "engine/random.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackS = 1.70158f;

// Four parabolas of equal steepness. As n is d * d, the first reaches 1 at t = 1/d; the others dip
// to 0.75, 0.9375 and 0.984375 and are back at 1 where the next begins. The constants depend on
// each other: changing one alone makes the curve jump.
float outBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The formula misses its start slightly (about -0.0005 at t = 0), so both ends are returned as
// exact values. outElastic does the same for its far end, where the formula gives about 1.0005.
float inElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}

float outElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}

float inOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  const float c = 2 * kPi / 4.5f;
  if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
  return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

}  // namespace

float ease(Ease e, float t) {
  t = clamp01(t);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InBack:
      return t * t * ((kBackS + 1) * t - kBackS);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBackS + 1) * u + kBackS) + 1;
    }
    case Ease::InOutBack: {
      const float s = kBackS * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) * 0.5f : outBounce(2 * t - 1) * 0.5f + 0.5f;
    case Ease::InElastic:
      return inElastic(t);
    case Ease::OutElastic:
      return outElastic(t);
    case Ease::InOutElastic:
      return inOutElastic(t);
    case Ease::Spring: {
      float u = 1 - t;
      // At t = 1 u is 0, which removes both the swing and the extra gain, so the spring settles on
      // exactly 1.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
    }
  }
  return t;
}

// A new Ease needs a row here and a case in ease(). Without the row data cannot name it; without
// the case it plays as linear.
bool easeFromName(const std::string& name, Ease& out) {
  static const std::pair<const char*, Ease> kNames[] = {
      {"linear", Ease::Linear},
      {"easeInQuad", Ease::InQuad},
      {"easeOutQuad", Ease::OutQuad},
      {"easeInOutQuad", Ease::InOutQuad},
      {"easeInCubic", Ease::InCubic},
      {"easeOutCubic", Ease::OutCubic},
      {"easeInOutCubic", Ease::InOutCubic},
      {"easeInBack", Ease::InBack},
      {"easeOutBack", Ease::OutBack},
      {"easeInOutBack", Ease::InOutBack},
      {"easeInBounce", Ease::InBounce},
      {"easeOutBounce", Ease::OutBounce},
      {"easeInOutBounce", Ease::InOutBounce},
      {"easeInElastic", Ease::InElastic},
      {"easeOutElastic", Ease::OutElastic},
      {"easeInOutElastic", Ease::InOutElastic},
      {"spring", Ease::Spring},
  };
  for (const auto& [n, e] : kNames) {
    if (name == n) {
      out = e;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- TweenSystem

namespace {
enum class Kind { Move, Scale, ScaleFrom, Rotate, ShakePosition, ShakeScale, Value };
// Accumulated time is compared with this slack so that n fixed steps of dt reach n * dt.
constexpr double kTimeEps = 1e-5;
}  // namespace

// In a shake `to` is the jitter amount per axis, not an end value, and `from` is the rest value.
// hasTarget separates a value tween, which never had an object, from a tween whose object has gone
// and which must end.
struct TweenSystem::Item {
  TweenId id = 0;
  Kind kind = Kind::Move;
  Ref<GameObject> target;
  bool hasTarget = true;
  Vec3 from, to;
  bool explicitFrom = false;
  bool started = false;
  bool dead = false;
  double clock = 0;  // seconds since creation, delay included
  float duration = 0;
  float valueFrom = 0, valueTo = 0;
  std::function<void(float)> onValue;
  TweenOptions opts;
};

// Defined here, where Item is complete: the header only declares it, and destroying the
// unique_ptrs needs the full type.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

namespace {

// Scale has no world variant here, so `local` matters for position and rotation only. Value tweens
// have no object and never get this far.
Vec3 readValue(GameObject& g, Kind k, bool local) {
  Transform& t = g.transform();
  switch (k) {
    case Kind::Move:
    case Kind::ShakePosition:
      return local ? t.localPosition() : t.position();
    case Kind::Rotate:
      return local ? t.localEulerAngles() : t.eulerAngles();
    case Kind::Scale:
    case Kind::ScaleFrom:
    case Kind::ShakeScale:
      return t.localScale();
    case Kind::Value:
      break;
  }
  return {};
}

void writeValue(GameObject& g, Kind k, bool local, Vec3 v) {
  Transform& t = g.transform();
  switch (k) {
    case Kind::Move:
    case Kind::ShakePosition:
      local ? t.setLocalPosition(v) : t.setPosition(v);
      break;
    case Kind::Rotate:
      local ? t.setLocalEulerAngles(v) : t.setEulerAngles(v);
      break;
    case Kind::Scale:
    case Kind::ScaleFrom:
    case Kind::ShakeScale:
      t.setLocalScale(v);
      break;
    case Kind::Value:
      break;
  }
}

float jitter() { return Engine::current() ? Random::range(-1.0f, 1.0f) : 0.0f; }

}  // namespace

// The kind travels as an int because Kind is private to this file and the header cannot name it.
// Ids start at 1, which leaves 0 free to mean "no tween" for callers that passed a null object.
// The returned reference lets callers fill in the fields special to their kind.
TweenSystem::Item& TweenSystem::add(GameObject* g, int kind, Vec3 to, float time, TweenOptions o) {
  auto it = std::make_unique<Item>();
  it->id = next_++;
  it->kind = static_cast<Kind>(kind);
  it->target = Ref<GameObject>(g);
  it->hasTarget = g != nullptr;
  it->to = to;
  it->duration = time;
  it->opts = std::move(o);
  items_.push_back(std::move(it));
  return *items_.back();
}

TweenId TweenSystem::moveTo(GameObject* g, Vec3 to, float time, TweenOptions o) {
  return g ? add(g, static_cast<int>(Kind::Move), to, time, std::move(o)).id : 0;
}

TweenId TweenSystem::moveFromTo(GameObject* g, Vec3 from, Vec3 to, float time, TweenOptions o) {
  if (!g) return 0;
  Item& it = add(g, static_cast<int>(Kind::Move), to, time, std::move(o));
  it.from = from;
  it.explicitFrom = true;
  return it.id;
}

TweenId TweenSystem::scaleTo(GameObject* g, Vec3 to, float time, TweenOptions o) {
  return g ? add(g, static_cast<int>(Kind::Scale), to, time, std::move(o)).id : 0;
}

// The end value is left empty here; update() fills it with the object's scale once the delay is
// over. Until then the object keeps its present scale and does not jump to `from`.
TweenId TweenSystem::scaleFrom(GameObject* g, Vec3 from, float time, TweenOptions o) {
  if (!g) return 0;
  Item& it = add(g, static_cast<int>(Kind::ScaleFrom), {}, time, std::move(o));
  it.from = from;
  it.explicitFrom = true;
  return it.id;
}

// Angles are blended axis by axis, not along the shortest turn: from 350 to 10 the object goes
// back through 180.
TweenId TweenSystem::rotateTo(GameObject* g, Vec3 eulerTo, float time, TweenOptions o) {
  return g ? add(g, static_cast<int>(Kind::Rotate), eulerTo, time, std::move(o)).id : 0;
}

// The amount bounds the offset, which shrinks in a straight line whatever the easing: with
// amount.x = 2, a quarter of the way through, x stays within 1.5 of its start.
TweenId TweenSystem::shakePosition(GameObject* g, Vec3 amount, float time, TweenOptions o) {
  return g ? add(g, static_cast<int>(Kind::ShakePosition), amount, time, std::move(o)).id : 0;
}

TweenId TweenSystem::shakeScale(GameObject* g, Vec3 amount, float time, TweenOptions o) {
  return g ? add(g, static_cast<int>(Kind::ShakeScale), amount, time, std::move(o)).id : 0;
}

// With no object to watch, this tween does not end when its user is destroyed, and stopAll()
// passes it by. What onValue refers to must outlive it, or the caller must stop it by id.
TweenId TweenSystem::value(float from, float to, float time, std::function<void(float)> onValue, TweenOptions o) {
  Item& it = add(nullptr, static_cast<int>(Kind::Value), {}, time, std::move(o));
  it.valueFrom = from;
  it.valueTo = to;
  it.onValue = std::move(onValue);
  return it.id;
}

// Only flags the item. A callback may stop its own tween, and update() still uses that item after
// the callback returns.
void TweenSystem::stop(TweenId id) {
  for (auto& it : items_) {
    if (it->id == id) it->dead = true;
  }
}

void TweenSystem::stopAll(GameObject* g) {
  if (!g) return;
  for (auto& it : items_) {
    if (it->hasTarget && it->target.get() == g) it->dead = true;
  }
}

bool TweenSystem::running(TweenId id) const {
  for (const auto& it : items_) {
    if (it->id == id) return !it->dead;
  }
  return false;
}

size_t TweenSystem::count() const {
  size_t n = 0;
  for (const auto& it : items_) n += it->dead ? 0 : 1;
  return n;
}

void TweenSystem::clear() {
  if (!updating_) {
    items_.clear();
    return;
  }
  for (auto& it : items_) it->dead = true;  // a callback cleared us: the running pass still holds items
}

void TweenSystem::update(float dt) {
  // Tweens started by a callback during this pass begin with the next frame.
  const size_t n = items_.size();
  updating_ = true;
  for (size_t i = 0; i < n; ++i) {
    Item& it = *items_[i];
    if (it.dead) continue;
    GameObject* g = nullptr;
    if (it.hasTarget) {
      g = it.target.get();
      if (!g || g->destroyRequested()) {
        it.dead = true;
        continue;
      }
      g->markAnimated();  // its delay included: it is about to move
    }
    it.clock += dt;
    double active = it.clock - it.opts.delay;
    // The slack forgives rounding in the summed steps: three steps of 0.1f against a delay of 0.3f
    // leave about -0.0000000075, and the tween still starts on the third frame, not the fourth.
    if (active < -kTimeEps) continue;
    if (active < 0) active = 0;

    if (!it.started) {
      it.started = true;
      if (g) {
        // Read once, on the first active frame. Later changes made to the same property from
        // outside are overwritten by the next write.
        Vec3 now = readValue(*g, it.kind, it.opts.local);
        if (it.kind == Kind::ScaleFrom) {
          it.to = now;
        } else if (it.kind == Kind::ShakePosition || it.kind == Kind::ShakeScale) {
          it.from = now;
        } else if (!it.explicitFrom) {
          it.from = now;
        }
      }
    }

    // p: progress through the current pass, 0..1.
    bool finished = false;
    // Stays 1 for a tween without duration, which shows its end value at once. If it also loops it
    // never finishes and writes that value each frame until stopped.
    double p = 1;
    if (it.duration <= 0) {
      finished = it.opts.loop == LoopType::Once;
    } else {
      double cycles = active / it.duration;
      switch (it.opts.loop) {
        case LoopType::Once:
          finished = cycles >= 1 - kTimeEps;
          p = finished ? 1 : cycles;
          break;
        case LoopType::Loop:
          // 2.25 cycles give 0.25. Just short of a whole cycle, say 0.9999999, floor already
          // yields 1, and max turns the tiny negative rest into 0, the start of the next pass.
          p = std::max(0.0, cycles - std::floor(cycles + kTimeEps));
          break;
        case LoopType::PingPong: {
          // Phase 0 to 1 runs forward and 1 to 2 back: 1.25 cycles give 0.75. The return is eased
          // on the mirrored p, so it retraces the way out.
          double phase = std::max(0.0, std::fmod(cycles + kTimeEps, 2.0) - kTimeEps);
          p = phase <= 1 ? phase : 2 - phase;
          break;
        }
      }
    }
    float e = ease(it.opts.easing, static_cast<float>(p));

    if (it.kind == Kind::Value) {
      if (it.onValue) it.onValue(finished ? it.valueTo : it.valueFrom + (it.valueTo - it.valueFrom) * e);
    } else if (it.kind == Kind::ShakePosition || it.kind == Kind::ShakeScale) {
      // The jitter dies down with the remaining time and lands exactly on the start value.
      Vec3 v = it.from;
      if (!finished) {
        float left = 1.0f - static_cast<float>(p);
        v += Vec3{jitter() * it.to.x, jitter() * it.to.y, jitter() * it.to.z} * left;
      }
      writeValue(*g, it.kind, it.opts.local, v);
    } else {
      writeValue(*g, it.kind, it.opts.local, finished ? it.to : Vec3::lerp(it.from, it.to, e));
    }

    // onValue may have stopped or cleared this tween just now, and then onComplete must not run.
    // dead is set before the callback, so running() already answers false inside it.
    if (finished && !it.dead) {
      it.dead = true;
      if (it.opts.onComplete) {
        auto cb = std::move(it.opts.onComplete);
        cb();
      }
    }
  }
  updating_ = false;
  std::erase_if(items_, [](const std::unique_ptr<Item>& it) { return it->dead; });
}

// ---------------------------------------------------------------- Tween facade

namespace {
TweenSystem* sys() {
  Engine* e = Engine::current();
  return e ? &e->tweens() : nullptr;
}
}  // namespace

TweenId Tween::moveTo(GameObject* g, Vec3 to, float time, TweenOptions o) {
  TweenSystem* s = sys();
  return s ? s->moveTo(g, to, time, std::move(o)) : 0;
}
TweenId Tween::scaleTo(GameObject* g, Vec3 to, float time, TweenOptions o) {
  TweenSystem* s = sys();
  return s ? s->scaleTo(g, to, time, std::move(o)) : 0;
}
TweenId Tween::scaleFrom(GameObject* g, Vec3 from, float time, TweenOptions o) {
  TweenSystem* s = sys();
  return s ? s->scaleFrom(g, from, time, std::move(o)) : 0;
}
TweenId Tween::rotateTo(GameObject* g, Vec3 eulerTo, float time, TweenOptions o) {
  TweenSystem* s = sys();
  return s ? s->rotateTo(g, eulerTo, time, std::move(o)) : 0;
}
TweenId Tween::shakePosition(GameObject* g, Vec3 amount, float time, TweenOptions o) {
  TweenSystem* s = sys();
  return s ? s->shakePosition(g, amount, time, std::move(o)) : 0;
}
TweenId Tween::shakeScale(GameObject* g, Vec3 amount, float time, TweenOptions o) {
  TweenSystem* s = sys();
  return s ? s->shakeScale(g, amount, time, std::move(o)) : 0;
}
void Tween::stop(TweenId id) {
  if (TweenSystem* s = sys()) s->stop(id);
}
void Tween::stopAll(GameObject* g) {
  if (TweenSystem* s = sys()) s->stopAll(g);
}

// Captures a handle and a copy of the name, so the callback may outlive both the object and the
// caller's string.
std::function<void()> Tween::call(GameObject* g, const std::string& method) {
  Ref<GameObject> ref(g);
  return [ref, method] {
    GameObject* obj = ref.get();
    if (!obj || obj->destroyRequested()) return;
    if (!obj->sendMessage(method)) {
      // A misspelt callback name would otherwise fail silently at every tween end.
      static std::set<std::string> reported;
      // insert() reports true only for a new key, so each object name and method pair is printed
      // once per process; objects sharing a name share the report.
      if (reported.insert(obj->name() + "." + method).second) {
        std::fprintf(stderr, "tween callback: object \"%s\" has no method \"%s\"\n", obj->name().c_str(),
                     method.c_str());
      }
    }
  };
}

}  // namespace engine
