#include "frontend/theme_movement_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"

void ThemeMovementController::awake() {
  screens::applySavedLanguage();
  if (modeText) modeText->text = engine::Loc::get("ModeScene.Mode");
  buttonSoundObject = screens::findButtonSoundObject();
}

void ThemeMovementController::start() { startRoutine(SetAnimation()); }

engine::Routine ThemeMovementController::SetAnimation() {
  float limit = GetMaxLimit();
  // Whole steps avoid the drift of adding 0.01 a hundred times.
  for (int step = 0; step <= static_cast<int>(limit * 100 + 0.5f); ++step) {
    float i = static_cast<float>(step) / 100.0f;
    if (i > limit) i = limit;
    if (scrollBar) scrollBar->value = i;
    co_await engine::seconds(0.01);
  }
}

float ThemeMovementController::GetMaxLimit() {
  // Where the strip of four theme buttons stops for the newest unlocked one: a third of the way
  // for the second, two thirds for the third, its end for the fourth.
  switch (engine::Prefs::getInt(keys::maxUnlockTheme)) {
    case 2:
      return 0.33f;
    case 3:
      return 0.665f;
    case 4:
      return 1.0f;
    default:
      return 0;
  }
}

void ThemeMovementController::enter(int theme, const std::string& scene) {
  screens::playButtonSound(buttonSoundObject.get());
  Globals::currentTheme = theme;
  screens::buildProductTable(theme);
  engine::SceneManager::loadScene(scene);
}

void ThemeMovementController::OnClickedToRestaurent() { enter(1, "LevelScene"); }
void ThemeMovementController::OnClickedToSeaBeach() { enter(2, screens::levelMapScene(2)); }
void ThemeMovementController::OnClickedToHomeThmeme() { enter(3, screens::levelMapScene(3)); }
void ThemeMovementController::OnClickedToBakery() { enter(4, screens::levelMapScene(4)); }

void ThemeMovementController::OnBackClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("MainScene");
}
