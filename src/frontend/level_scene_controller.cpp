/*
 * Decides at start whether the newest unlocked level lies beyond the page in view and, if so,
 * slides the map there half a second later.
 */
#include "frontend/level_scene_controller.h"

#include "core/globals.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/level_block_controller.h"
#include "frontend/level_screen_movement_controller.h"
#include "services/screen_helpers.h"

namespace {
LevelScreenMovementController* pagerOf(const engine::Ref<engine::GameObject>& g) {
  return g ? g->getComponent<LevelScreenMovementController>() : nullptr;
}
}  // namespace

void LevelSceneController::start() {
  // The blocks load the same value in their own set-up; loading it here first makes the check
  // independent of which start runs first.
  newest_ = frontend::loadMaxUnlockLevel(1);
  LevelScreenMovementController* p = pagerOf(pager);
  // With 5 levels a page and the pager on page 0, level 7 is on page 1 and the map slides. Without
  // a pager, level 15 stays put and 16 slides.
  bool later = p ? p->pageOfLevel(newest_) > p->slotNo : newest_ > 15;
  if (later) startRoutine(SlideThis());
}

engine::Routine LevelSceneController::SlideThis() {
  co_await engine::seconds(0.5);
  // Looked up again after the wait, since the pager may have gone in the meantime.
  if (LevelScreenMovementController* p = pagerOf(pager)) {
    p->ShowPage(p->pageOfLevel(newest_));
  } else if (auto* tw = getComponent<engine::TweenPosition>()) {
    tw->setEnabled(true);
    tw->playForward();
  }
}

void LevelSceneController::OnMovementCompleted() {
  // Switches off the tween that SlideThis enabled.
  if (auto* tw = getComponent<engine::TweenPosition>()) tw->setEnabled(false);
}

void LevelSceneController::update() {
  if (screens::takeBackKey()) engine::SceneManager::loadScene("SelectTheme");
}
