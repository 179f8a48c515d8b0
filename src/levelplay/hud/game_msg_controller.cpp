#include "levelplay/hud/game_msg_controller.h"

#include "engine/scene.h"

void GameMsgController::awake() {
  if (!gameController) gameController = engine::findObject("GameController");
}

void GameMsgController::SetMsg(std::string _msg) {
  if (msgBox) msgBox->text = std::move(_msg);
}

void GameMsgController::OnStartClicked() {
  if (!gameController) gameController = engine::findObject("GameController");
  if (gameController) gameController->sendMessage("OnClickedToStart");
}
