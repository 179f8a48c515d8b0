/*
 * Decides whether a theme's rush is open, labels its button and starts it. Both start() and the
 * tap handler read the theme from Globals::currentTheme and put it through rushOpen(), so the
 * theme must be set before this screen starts.
 */
#include "frontend/rush_button.h"

#include <cmath>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"

using engine::Prefs;

// A theme without a catalogue or without a rush scene counts as closed, whatever stars are saved.
bool RushButton::rushOpen(int theme) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  if (!c || c->scenes.rush.empty()) return false;
  // A won level has its stars; the rush comes after the last one.
  return Prefs::getInt(keys::star(theme, Globals::maxAllowedLevel)) > 0;
}

void RushButton::start() {
  int theme = Globals::currentTheme;
  if (!rushOpen(theme)) {
    gameObject().setActive(false);
    return;
  }
  screens::applySavedLanguage();
  if (title) title->text = engine::Loc::get("Rush.Caption");
  if (best) {
    // The key's presence, not its value, tells a first visit from a played one, so a saved best of
    // 0 still shows as a best. Coins are rounded down: 123.9 shows as 123.
    const std::string key = keys::rushBest(theme);
    best->text = Prefs::hasKey(key) ? screens::localizedFormat("Rush.MapBest",
                                                               screens::formatBalance(std::floor(Prefs::getFloat(key))))
                                    : engine::Loc::get("Rush.MapNew");
  }
}

void RushButton::OnRushClicked() {
  int theme = Globals::currentTheme;
  // Passing this test also guarantees that the catalogue pointer used for the load below is not
  // null.
  if (!rushOpen(theme)) return;
  screens::playButtonSound(screens::findButtonSoundObject());
  // Played as the theme's last level, in the career's mode.
  Prefs::setString(keys::gameMode, keys::modeCareer);
  Globals::currentLavel = Globals::maxAllowedLevel;
  engine::SceneManager::loadScene(core::Catalogue::forTheme(theme)->scenes.rush);
}
