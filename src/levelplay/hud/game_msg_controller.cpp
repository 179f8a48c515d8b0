/*
 * Fills the bubble's texts and forwards the start press to the GameController object, looked up by
 * name in awake and again on the press if still unset.
 */
#include "levelplay/hud/game_msg_controller.h"

#include "engine/i18n.h"
#include "engine/scene.h"

void GameMsgController::awake() {
  if (!gameController) gameController = engine::findObject("GameController");
  if (startText) startText->text = engine::Loc::get("GameScene.Start");
}

void GameMsgController::SetMsg(std::string _msg) {
  if (msgBox) msgBox->text = std::move(_msg);
}

void GameMsgController::OnStartClicked() {
  if (!gameController) gameController = engine::findObject("GameController");
  if (gameController) gameController->sendMessage("OnClickedToStart");
}
