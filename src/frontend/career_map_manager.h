#pragma once
// The older career map ("ClassicCareer"): a tap on an open level object (tag
// "levelSelectionItem") writes that level's career keys and opens the older play scene; a tap on
// "BackButton" returns to the older menu.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "services/tap_screen.h"

class CareerMapManager : public TapScreen {
 public:
  // Career levels completed; nothing in the game writes it, so only the first level is open.
  static int userLevelAdvance;
  int totalLevels = 0;
  std::vector<engine::Ref<engine::GameObject>> levels;
  engine::Sound menuTap;

  void awake() override;
  void start() override;

  static void reflect(engine::TypeBuilder<CareerMapManager>& t) {
    t.field("totalLevels", &CareerMapManager::totalLevels)
        .field("levels", &CareerMapManager::levels)
        .field("menuTap", &CareerMapManager::menuTap);
    reflectTaps(t);
  }

 protected:
  engine::Routine onTap(engine::GameObject* hit) override;
};
