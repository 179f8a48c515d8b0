/*
 * Translates the saved career level into a restaurant level and publishes it through Globals,
 * building the product table if that level has no order list.
 */
#include "frontend/classic_level_setup.h"

#include <algorithm>

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "services/screen_helpers.h"

int ClassicLevelSetup::restaurantLevel(int careerLevel) const {
  if (levels.empty()) return 1;
  // In a five-entry table, 0 gives the first entry and 9 the fifth.
  int k = std::clamp(careerLevel, 1, static_cast<int>(levels.size()));
  return levels[static_cast<size_t>(k - 1)];
}

void ClassicLevelSetup::awake() {
  int career = engine::Prefs::hasKey(keys::careerLevelID) ? engine::Prefs::getInt(keys::careerLevelID) : 1;
  Globals::currentTheme = 1;
  Globals::currentLavel = restaurantLevel(career);
  if (!Globals::orderListFor(1, Globals::currentLavel)) screens::buildProductTable(1);
}
