#pragma once
// Smoke over a cooking device: the puff rises, grows and fades, then starts again.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class SmokePuff : public engine::Component {
 public:
  float period = 1.2f;  // seconds per puff
  float rise = 0.6f;    // world units a puff climbs

  void awake() override;
  void onEnable() override { phase_ = 0; }
  void update() override;

  static void reflect(engine::TypeBuilder<SmokePuff>& t) {
    t.field("period", &SmokePuff::period, engine::positive("seconds a puff")).field("rise", &SmokePuff::rise);
  }

 private:
  engine::Vec3 restPos_, restScale_{1, 1, 1};
  float phase_ = 0;
};
