#pragma once
// The older play scene plays a restaurant level: the one the older career map picked last
// ("careerLevelID", the first when none was picked), through the table `levels` (entry k is
// the restaurant level of career level k + 1). It must be set up before the level controller
// wakes, so its object comes first in the scene.

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"

class ClassicLevelSetup : public engine::Component {
 public:
  std::vector<int> levels;

  // The restaurant level for a career level (the table's ends stand in outside it).
  int restaurantLevel(int careerLevel) const;

  void awake() override;

  static void reflect(engine::TypeBuilder<ClassicLevelSetup>& t) { t.field("levels", &ClassicLevelSetup::levels); }
};
