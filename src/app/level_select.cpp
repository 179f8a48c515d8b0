// The bridge from the command line and the harness to the game's level-wide state.
#include "app/dump.h"
#include "levelplay/globals.h"

namespace game {

std::string globalsJson() { return Globals::dumpJson(); }

void selectLevel(int theme, int level) {
  Globals::currentTheme = theme;
  Globals::currentLavel = level;
  switch (theme) {
    case 1:
      Globals::SetAllProduct();
      break;
    case 2:
      Globals::SetAllProductTheme2();
      break;
    case 3:
      Globals::SetAllProductTheme3();
      break;
    case 4:
      Globals::SetAllProductTheme4();
      break;
    default:
      break;
  }
}

}  // namespace game
