#pragma once
// A screen opens out of a flat warm colour: its sprite fades from opaque to clear, then the
// object switches itself off. It has no collider, so taps pass through while it fades.

#include "engine/object.h"
#include "engine/reflect.h"

class ScreenFade : public engine::Component {
 public:
  float duration = 0.35f;
  void onEnable() override;
  void update() override;
  static void reflect(engine::TypeBuilder<ScreenFade>& t) {
    t.field("duration", &ScreenFade::duration, engine::notNegative("seconds"));
  }

 private:
  float elapsed_ = 0;
};
