#pragma once
// Tweens: move / scale / rotate / shake an object over game time, with a delay, an easing, a loop
// style and a completion callback.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
  Spring,
};
// t in [0, 1] -> eased progress (0 at 0 and 1 at 1; back, elastic and spring overshoot).
float ease(Ease e, float t);
bool easeFromName(const std::string& name, Ease& out);  // "linear", "easeOutBounce", "spring", ...

enum class LoopType { Once, Loop, PingPong };

using TweenId = uint64_t;

struct TweenOptions {
  float delay = 0;
  Ease easing = Ease::OutQuad;
  LoopType loop = LoopType::Once;
  bool local = true;  // move in local space (parent-relative), else world
  std::function<void()> onComplete;
  static TweenOptions with(float delay, Ease e) {
    TweenOptions o;
    o.delay = delay;
    o.easing = e;
    return o;
  }
};

class TweenSystem {
 public:
  TweenId moveTo(GameObject* g, Vec3 to, float time, TweenOptions o = {});
  TweenId moveFromTo(GameObject* g, Vec3 from, Vec3 to, float time, TweenOptions o = {});
  TweenId scaleTo(GameObject* g, Vec3 to, float time, TweenOptions o = {});
  TweenId scaleFrom(GameObject* g, Vec3 from, float time, TweenOptions o = {});  // from -> current
  TweenId rotateTo(GameObject* g, Vec3 eulerTo, float time, TweenOptions o = {});
  // Random jitter of the given amount that dies down over the time, then back to the start.
  TweenId shakePosition(GameObject* g, Vec3 amount, float time, TweenOptions o = {});
  TweenId shakeScale(GameObject* g, Vec3 amount, float time, TweenOptions o = {});
  TweenId value(float from, float to, float time, std::function<void(float)> onValue, TweenOptions o = {});
  void stop(TweenId id);
  void stopAll(GameObject* g);
  bool running(TweenId id) const;
  size_t count() const;
  void update(float dt);  // called by the engine once per frame with the scaled frame time
  void clear();

 private:
  struct Item;
  std::vector<Item> items_;
  TweenId next_ = 1;
};

// Facade over the running engine's tween system.
class Tween {
 public:
  static TweenId moveTo(GameObject* g, Vec3 to, float time, TweenOptions o = {});
  static TweenId scaleTo(GameObject* g, Vec3 to, float time, TweenOptions o = {});
  static TweenId scaleFrom(GameObject* g, Vec3 from, float time, TweenOptions o = {});
  static TweenId rotateTo(GameObject* g, Vec3 eulerTo, float time, TweenOptions o = {});
  static TweenId shakePosition(GameObject* g, Vec3 amount, float time, TweenOptions o = {});
  static TweenId shakeScale(GameObject* g, Vec3 amount, float time, TweenOptions o = {});
  static void stop(TweenId id);
  static void stopAll(GameObject* g);
  // A completion callback that calls a reflected method by name on the object (if still alive).
  static std::function<void()> call(GameObject* g, const std::string& method);
};

}  // namespace engine
