#pragma once
// The friendly chef's speech bubble with the tutorial message and its start button.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class GameMsgController : public engine::Component {
 public:
  engine::Ref<engine::Label> msgBox;
  engine::Ref<engine::Label> startText;            // the start button's caption
  engine::Ref<engine::GameObject> gameController;  // found by name when not set

  void SetMsg(std::string _msg);
  // The start button: hands over to the level controller's OnClickedToStart.
  void OnStartClicked();

  void awake() override;

  static void reflect(engine::TypeBuilder<GameMsgController>& t) {
    t.field("msgBox", &GameMsgController::msgBox)
        .field("startText", &GameMsgController::startText)
        .field("gameController", &GameMsgController::gameController)
        .method("OnStartClicked", &GameMsgController::OnStartClicked);
  }
};
