#pragma once
// Tweens: move / scale / rotate / shake an object over game time, with a delay, an easing, a loop
// style and a completion callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  Spring,
};
// t in [0, 1] -> eased progress (0 at 0 and 1 at 1; back, elastic and spring overshoot).
// t outside [0, 1] is clamped.
float ease(Ease e, float t);
// The names data files use, exactly: "linear", "spring" and "ease" + In/Out/InOut + Quad, Cubic,
// Back, Bounce or Elastic ("easeInQuad" ... "easeInOutElastic"). False (and `out` untouched) for
// any other name.
bool easeFromName(const std::string& name, Ease& out);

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

// Tweens keep a handle to their object: a destroyed object ends its tweens silently (no
// callback). Start values are read when the delay has elapsed, so a delayed tween continues from
// wherever earlier tweens left the object. Tweens run on inactive objects too.
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  TweenId moveTo(GameObject* g, Vec3 to, float time, TweenOptions o = {});
  TweenId moveFromTo(GameObject* g, Vec3 from, Vec3 to, float time, TweenOptions o = {});
  TweenId scaleTo(GameObject* g, Vec3 to, float time, TweenOptions o = {});
  TweenId scaleFrom(GameObject* g, Vec3 from, float time, TweenOptions o = {});  // from -> current
  TweenId rotateTo(GameObject* g, Vec3 eulerTo, float time, TweenOptions o = {});
  // Random jitter of the given amount that dies down over the time, then back to the start.
  TweenId shakePosition(GameObject* g, Vec3 amount, float time, TweenOptions o = {});
  TweenId shakeScale(GameObject* g, Vec3 amount, float time, TweenOptions o = {});
  TweenId value(float from, float to, float time, std::function<void(float)> onValue, TweenOptions o = {});
  void stop(TweenId id);  // leaves the object where it is; no callback
  void stopAll(GameObject* g);
  bool running(TweenId id) const;  // also while waiting for its delay
  size_t count() const;
  void update(float dt);  // called by the engine once per frame with the scaled frame time
  void clear();

 private:
  struct Item;
  Item& add(GameObject* g, int kind, Vec3 to, float time, TweenOptions o);
  std::vector<std::unique_ptr<Item>> items_;  // stable addresses: callbacks may add tweens
  TweenId next_ = 1;
  bool updating_ = false;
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
