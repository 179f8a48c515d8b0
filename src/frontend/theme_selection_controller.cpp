/*
 * Announces a newly unlocked theme once, then takes the player back to the main scene or on to a
 * theme's level map. The four theme handlers share enter(), which sets the current theme and
 * builds its product table before loading the scene.
 */
#include "frontend/theme_selection_controller.h"

#include "core/globals.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "services/screen_helpers.h"

void ThemeSelectionController::start() { ShowMassesgePopUp(); }

void ThemeSelectionController::ShowMassesgePopUp() {
  if (!isNewThemeUnlocked) return;
  // Cleared before the object check, so the announcement is used up even where no message object
  // is set.
  isNewThemeUnlocked = false;
  if (!unLockMassege) return;
  unLockMassege->setActive(true);
  engine::Tween::scaleTo(unLockMassege.get(), {1, 1, 1}, 0.5f, engine::TweenOptions::with(0, engine::Ease::InCubic));
  // Both tweens are queued together: growth runs from 0 to 0.5 s, and this shrink waits until 1.5
  // s and ends at 2 s, leaving the message at full size for one second.
  engine::Tween::scaleTo(unLockMassege.get(), {0, 0, 0}, 0.5f,
                         engine::TweenOptions::with(1.5f, engine::Ease::InElastic));
}

void ThemeSelectionController::update() {
  if (screens::takeBackKey()) engine::SceneManager::loadScene("MainScene");
}

void ThemeSelectionController::enter(int theme, const std::string& scene) {
  Globals::currentTheme = theme;
  screens::buildProductTable(theme);
  engine::SceneManager::loadScene(scene);
}

void ThemeSelectionController::OnRestaurentClicked() { enter(1, "LevelScene"); }
void ThemeSelectionController::OnSeaBeachClicked() { enter(2, screens::levelMapScene(2)); }
void ThemeSelectionController::OnKitchenClicked() { enter(3, "LevelScene"); }
void ThemeSelectionController::OnBakeryClicked() { enter(4, "LevelScene"); }
