#pragma once
// A play-scene object present only on the listed levels.

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"

class RestaurantMachineHide : public engine::Component {
 public:
  std::vector<int> openLevelList;
  void awake() override;
  static void reflect(engine::TypeBuilder<RestaurantMachineHide>& t) {
    t.field("openLevelList", &RestaurantMachineHide::openLevelList, engine::between(1, 1000, "levels"));
  }
};
