/*
 * Turns a tap on one of five named buttons into a scene change. awake readies time, language and
 * the coin label; onTap then looks the tapped name up in a table, stores a mode if the entry has
 * one, and loads the scene a second later.
 */
#include "frontend/menu_controller.h"

#include <map>
#include <string>

#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "services/screen_helpers.h"

void MenuController::awake() {
  engine::Time::setTimeScale(1);
  screens::applySavedLanguage();
  if (playerMoney) {
    playerMoney->text =
        screens::localizedFormat("Classic.MenuCoins", std::to_string(engine::Prefs::getInt(keys::playerMoney)));
  }
}

engine::Routine MenuController::onTap(engine::GameObject* hit) {
  struct Choice {
    const std::string* mode;  // null: the mode stays as it is
    const char* scene;
  };
  using namespace tapscreen;
  // Built once and shared by later taps. It holds addresses of the key strings, so those must
  // outlive it.
  static const std::map<std::string, Choice> choices = {
      {"Button-01", {&keys::modeFreeplay, kPlayScene}},
      {"Button-02", {&keys::modeCareer, kCareerScene}},
      {"Button-03", {nullptr, kShopScene}},
      {"Button-04", {nullptr, kCoinsScene}},
      {"Button-05", {&keys::modeLimitedCustomer, kCareerScene}},
  };
  auto it = choices.find(hit->name());
  if (it == choices.end()) co_return;
  playSfx(tapSfx);
  startRoutine(animateButton(hit));
  // "Button-02" stores the career mode here before its scene loads; "Button-03" has null and keeps
  // the stored mode.
  if (it->second.mode) engine::Prefs::setString(keys::gameMode, *it->second.mode);
  co_await engine::seconds(1);
  engine::SceneManager::loadScene(it->second.scene);
}
