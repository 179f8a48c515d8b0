#pragma once
// Pins the game area to the 854:480 design frame whatever the device screen (a wider screen is
// pillarboxed while the scene that carries it lasts); without it the game fills screens up to
// Screen::kWidestAspect.

#include "engine/object.h"
#include "engine/reflect.h"

class AdJustScreen : public engine::Component {
 public:
  void start() override;
  void onDestroy() override;
};
