#pragma once
// A backdrop kept across scene loads.

#include "engine/object.h"
#include "engine/reflect.h"

class GameBackGroundScript : public engine::Component {
 public:
  void awake() override;
};
