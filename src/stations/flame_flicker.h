#pragma once
// A stove fire that lives: it swaps between its pictures and breathes a little in height.

#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class FlameFlicker : public engine::Component {
 public:
  std::vector<engine::Sprite> frames;
  float interval = 0.12f;  // seconds per picture

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<FlameFlicker>& t) {
    t.field("frames", &FlameFlicker::frames)
        .field("interval", &FlameFlicker::interval, engine::positive("seconds a picture"));
  }

 private:
  engine::Vec3 restScale_{1, 1, 1};
  float clock_ = 0;
  size_t frame_ = 0;
};
