/*
 * Gives the menu screens shared lookups and small actions over the catalogue, the settings, the
 * texts and the engine. Theme questions go to the catalogue record, and a missing record gives an
 * empty string or false instead of an error. Numbers and localised texts are built as plain
 * strings for labels. The one state kept here is lastLink, which openSettingsLink overwrites on
 * each call.
 */
#include "services/screen_helpers.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/input.h"
#include "engine/loader.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "platform/share_sheet.h"
#include "services/button_sound_controller.h"
#include "services/settings.h"

namespace screens {

namespace {
std::string lastLink;
}  // namespace

// Each theme's scenes are its record's (assets/catalogue/themes.yaml).
std::string levelMapScene(int theme) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  return c ? c->scenes.map : "";
}
std::string playScene(int theme) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  return c ? c->scenes.play : "";
}
std::string themeNameKey(int theme) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  return c ? c->scenes.nameKey : "";
}

void buildProductTable(int theme) { Globals::SetAllProductOfTheme(theme); }

bool themePlayable(int theme) {
  // Needs a record, a running engine and the play scene in the loader's data; without any one of
  // them the theme counts as not playable.
  engine::Engine* e = engine::Engine::current();
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  return c && e && e->loader().sceneExists(c->scenes.play);
}

std::string levelMapOfPlayScene(const std::string& scene) {
  const core::Catalogue* c = core::Catalogue::playing(scene);
  return c ? c->scenes.map : "";
}

engine::GameObject* findButtonSoundObject() { return engine::findObject("ButtonSoundObject"); }

void playButtonSound(engine::GameObject* holder) { ButtonSoundController::playButtonSoundOn(holder); }

void playLevelLockSound(engine::GameObject* holder) {
  // Tries the given holder, then the object found by name, then the controller's shared instance;
  // with none of them it stays silent.
  if (!holder) holder = findButtonSoundObject();
  ButtonSoundController* c = holder ? holder->getComponent<ButtonSoundController>() : nullptr;
  if (!c) c = ButtonSoundController::_instance.get();
  if (c) c->PlayLevelUnlockSOund();
}

// The small addition keeps a rounding error from costing a coin: 499.9999999 shows as 500, while
// 12.7 still shows as 12. Infinity and NaN show as 0.
std::string formatBalance(double v) { return formatNumber(std::isfinite(v) ? std::floor(v + 1e-6) : 0); }

std::string formatNumber(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  // Values within a millionth of a whole number count as whole, so arithmetic noise does not bring
  // out decimals.
  if (std::fabs(v - std::round(v)) < 1e-6) {
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
  } else {
    // Two decimals are printed, then trailing zeros go: 12.5 becomes "12.50", then "12.5". The
    // point stops the stripping, so 100.001 becomes "100.00", then "100.", and keeps the zeros of
    // its whole part.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string s = buf;
  // A tiny negative such as -0.0000001 rounds to minus zero, which prints as "-0".
  return s == "-0" ? "0" : s;
}

void applySavedLanguage() { engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage)); }

std::string localizedFormat(const std::string& key, const std::string& arg) {
  std::string text = engine::Loc::get(key);
  auto at = text.find("{0}");
  // Replaces the first "{0}" only; the 3 is the length of that mark. A text without it comes back
  // unchanged.
  if (at != std::string::npos) text.replace(at, 3, arg);
  return text;
}

std::string localizedFormat(const std::string& key, const std::vector<std::string>& args) {
  std::string text = engine::Loc::get(key);
  for (size_t i = 0; i < args.size(); ++i) {
    // The mark is built from the argument's position: "Level {0} of {1}" with "3" and "10" gives
    // "Level 3 of 10". An argument whose mark is absent is skipped.
    std::string mark = "{" + std::to_string(i) + "}";
    auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), args[i]);
  }
  return text;
}

void openSettingsLink(const std::string& settingsKey) {
  // Remembered before the checks, so lastOpenedLink also reports an empty or a refused link.
  lastLink = Settings::current().get(settingsKey);
  if (lastLink.empty()) {
    SDL_Log("no link under '%s' in %s", settingsKey.c_str(), Settings::current().file().c_str());
    return;
  }
  // Through the platform's checked opener: a settings file can only make us open web or store links.
  if (!platform::openUrl(lastLink)) SDL_Log("refused to open '%s' from '%s'", lastLink.c_str(), settingsKey.c_str());
}

const std::string& lastOpenedLink() { return lastLink; }

void popIn(engine::GameObject* g, float from, float time) {
  if (!g) return;
  g->setActive(true);
  // The starting scale is set before the tween, which takes it to full size; OutBack overshoots a
  // little before settling.
  g->transform().setLocalScale({from, from, 1});
  engine::Tween::scaleTo(g, {1, 1, 1}, time, engine::TweenOptions::with(0, engine::Ease::OutBack));
}

bool takeBackKey() { return engine::Input::takeKeyDown("escape"); }

void quitApplication() {
  // Saved before quitting is requested, and also when no engine is current.
  engine::Prefs::save();
  if (engine::Engine* e = engine::Engine::current()) e->quit();
}

}  // namespace screens
