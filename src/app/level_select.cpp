// The bridge from the command line and the harness to the game's level-wide state.
#include "app/dump.h"
#include "core/globals.h"

namespace game {

std::string globalsJson() { return Globals::dumpJson(); }

void selectLevel(int theme, int level) {
  Globals::currentTheme = theme;
  Globals::currentLavel = level;
  // A level chosen is no rush shift (one left behind by a run that ended without its scene).
  Globals::rushShift = false;
  Globals::SetAllProductOfTheme(theme);
}

}  // namespace game
