#include "frontend/level_scene_controller.h"

#include "core/globals.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/level_block_controller.h"

void LevelSceneController::start() {
  // The blocks load the same value in their own set-up; loading it here first makes the check
  // independent of which start runs first.
  int unlocked = frontend::loadMaxUnlockLevel(1);
  if (unlocked > 15) startRoutine(SlideThis());
}

engine::Routine LevelSceneController::SlideThis() {
  co_await engine::seconds(0.5);
  if (auto* tw = getComponent<engine::TweenPosition>()) {
    tw->setEnabled(true);
    tw->playForward();
  }
}

void LevelSceneController::OnMovementCompleted() {
  if (auto* tw = getComponent<engine::TweenPosition>()) tw->setEnabled(false);
}

void LevelSceneController::update() {
  if (engine::Input::getKeyDown("escape")) engine::SceneManager::loadScene("SelectTheme");
}
