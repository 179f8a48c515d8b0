#pragma once
// Plays a clip on its own audio source a moment after its object is shown (a star popping in,
// a pop-up opening), when sound is on.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class SfxOnEnable : public engine::Component {
 public:
  engine::Sound clip;
  float delay = 0;  // seconds of game time, to fall in with the object's own animation

  void onEnable() override;

  static void reflect(engine::TypeBuilder<SfxOnEnable>& t) {
    t.field("clip", &SfxOnEnable::clip).field("delay", &SfxOnEnable::delay, engine::notNegative("seconds"));
  }

 private:
  engine::Routine PlayLater();
};
