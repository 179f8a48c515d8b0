#pragma once
// The HUD clock in a level's last ten seconds: its time turns red and the chip beats once a
// second with a tick. Only for levels that count down (a time level played for the career).

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class ClockUrgency : public engine::Component {
 public:
  engine::Ref<engine::Label> time;  // the clock's text
  int lastSeconds = 10;
  engine::Color urgentColor{0.86f, 0.12f, 0.1f, 1};
  engine::Sound tickSfx;

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<ClockUrgency>& t) {
    t.field("time", &ClockUrgency::time)
        .field("lastSeconds", &ClockUrgency::lastSeconds)
        .field("urgentColor", &ClockUrgency::urgentColor)
        .field("tickSfx", &ClockUrgency::tickSfx);
  }

 private:
  engine::Color calm_;
  engine::Ref<engine::GameObject> gameController_;
  int beatAt_ = -1;  // the second last beaten
};
