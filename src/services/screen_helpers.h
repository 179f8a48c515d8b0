#pragma once
// Small helpers every screen of the menus uses: the theme table, the button sound, numbers as
// the screens show them, links and quitting.

#include <string>
#include <vector>

#include "engine/object.h"

namespace screens {

// Scene names and display-name key of a theme, from its record (empty for a number without one).
std::string levelMapScene(int theme);
std::string playScene(int theme);
std::string themeNameKey(int theme);
// The level map of the theme this play scene plays (empty for any other scene).
std::string levelMapOfPlayScene(const std::string& scene);
// Appends the theme's order lists (Globals::SetAllProduct ... SetAllProductTheme4).
void buildProductTable(int theme);
// False while the theme's play scene is not part of the game's data: such a theme is shown
// locked and no control enters it.
bool themePlayable(int theme);

// The shared button-sound object, looked up by name; null when the scene has none.
engine::GameObject* findButtonSoundObject();
void playButtonSound(engine::GameObject* holder);
void playLevelLockSound(engine::GameObject* holder);

// A number in the short form the screens show: whole values without decimals ("500"),
// others with up to two ("12.5").
std::string formatNumber(double v);
// A balance as every screen shows it: the whole coins the player can spend, rounded down (the
// saved balance keeps its fraction, from a level's random reward).
std::string formatBalance(double v);

// Switches the texts to the saved "currentlanguage".
void applySavedLanguage();
// The localised text of `key` with its "{0}" replaced by `arg`.
std::string localizedFormat(const std::string& key, const std::string& arg);
// The same with "{0}", "{1}", ... each replaced by its argument.
std::string localizedFormat(const std::string& key, const std::vector<std::string>& args);

// Opens the link stored under a settings key ("links.moreGames") through the platform's checked
// opener (headless runs open nothing) and remembers it (lastOpenedLink), so tests can see which
// one a button asked for.
void openSettingsLink(const std::string& settingsKey);
const std::string& lastOpenedLink();

// Shows `g` growing from `from` times to its full size: a note or a picture that just changed.
void popIn(engine::GameObject* g, float from = 0.6f, float time = 0.3f);

// The back key (Esc, the phone's back key): true once per press, for the first screen or panel
// that asks in the frame it went down; from then the press is that one's and nobody else sees
// it, so a press goes one step back. Ask only when about to act on it.
bool takeBackKey();

// Flushes the store and ends the app.
void quitApplication();

}  // namespace screens
