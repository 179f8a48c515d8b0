// The bridge from the command line and the harness to the game's level-wide state.
#include "app/dump.h"
#include "core/globals.h"

namespace game {

std::string globalsJson() { return Globals::dumpJson(); }

void selectLevel(int theme, int level) {
  Globals::currentTheme = theme;
  Globals::currentLavel = level;
  Globals::SetAllProductOfTheme(theme);
}

}  // namespace game
