/*
 * Sets up the score panel for the level's mode and passes pause presses to the level controller,
 * which is found by tag when no reference is set.
 */
#include "levelplay/hud/score_panel_controller.h"

#include "engine/i18n.h"
#include "engine/scene.h"
#include "levelplay/main_game_controller.h"

void ScorePanelController::start() {
  if (!gameController) gameController = engine::findWithTag("GameController");
  if (levelText) levelText->text = engine::Loc::get("GameScene.Level");
  auto* mgc = gameController ? gameController->getComponent<MainGameController>() : nullptr;
  // With no controller found this is false, so the customer counter is shown.
  bool timeMode = mgc && mgc->isTimeMode;
  if (timeObject) timeObject->setActive(timeMode);
  if (customerObject) customerObject->setActive(!timeMode);
}

void ScorePanelController::OnPauseButtonClicked() {
  if (!gameController) gameController = engine::findWithTag("GameController");
  if (auto* mgc = gameController ? gameController->getComponent<MainGameController>() : nullptr) {
    mgc->OnPauseButtonClicked();
  }
}
