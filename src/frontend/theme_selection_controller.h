#pragma once
// The theme screen ("SelectTheme"). The flag below is how a won last level tells the next visit
// of this screen to announce the newly unlocked theme; it is not saved.

#include "engine/object.h"
#include "engine/reflect.h"

class ThemeSelectionController : public engine::Component {
 public:
  // Set by the level controller when winning the last level unlocks a theme; consumed by the
  // first visit to the theme screen afterwards.
  inline static bool isNewThemeUnlocked = false;
};
