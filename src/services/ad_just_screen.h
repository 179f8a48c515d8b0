#pragma once
// Pins the world camera to the game's 854:480 aspect whatever the device screen.

#include "engine/object.h"
#include "engine/reflect.h"

class AdJustScreen : public engine::Component {
 public:
  static constexpr float kAspect = 1.7791667f;
  void start() override;
};
