#pragma once
// JSON views of the saved store and of the scene tree, for scripted runs and bug reports.

#include <string>

#include "engine/engine.h"

namespace game {

std::string jsonEscape(const std::string& s);
// {"key": {"type": "int"|"float"|"string", "value": ...}, ...}
std::string dumpPrefsJson(engine::PrefsStore& prefs);
// {"scene": NAME, "objects": [{name, tag, active, position, components, children}], "globals": {...}}
std::string dumpSceneJson(engine::Engine& e);
// The game's level-wide static state (theme, level, balances ...), as a JSON object.
std::string globalsJson();
// Globals.currentTheme / currentLavel and that theme's order lists.
void selectLevel(int theme, int level);

}  // namespace game
