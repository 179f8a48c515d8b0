#pragma once
// A short side-to-side wobble of what an object shows, its pictures and texts and those of its
// children, eased out: the look of a refusal (a plate the customer did not want, a busy grill).
// Only the drawing moves: the object, its colliders and every reach measured from it stay where
// they are, and nothing random is drawn, so a wobble never changes the play.
//
//   LookWobble::start(plate);                 // 0.4 s, 0.08 world units at its widest
//   LookWobble::start(bubble, 0.06f, 0.3f);

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class LookWobble : public engine::Component {
 public:
  float amplitude = 0.08f;  // in its camera's units, at the start
  float seconds = 0.4f;

  // Starts (or starts again) the wobble of `g`, adding the component when it has none.
  static void start(engine::GameObject* g, float amplitude = 0.08f, float seconds = 0.4f);
  bool running() const { return running_; }
  // Its sideways offset `t` seconds in: three swings, shrinking to nothing.
  static float offsetAt(float t, float amplitude, float seconds);

  void lateUpdate() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<LookWobble>& t) {
    t.field("amplitude", &LookWobble::amplitude).field("seconds", &LookWobble::seconds);
  }

 private:
  void settle();  // every picture it moved back where it belongs
  float t_ = 0;
  bool running_ = false;
  std::vector<engine::Ref<engine::Drawable>> moved_;
};
