#pragma once
// The play scene's score panel: level caption, and the clock or the customer counter by mode.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class ScorePanelController : public engine::Component {
 public:
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::GameObject> timeObject;
  engine::Ref<engine::GameObject> customerObject;
  engine::Ref<engine::GameObject> gameController;  // found by the tag "GameController"

  // The pause button: hands over to the level controller's OnPauseButtonClicked.
  void OnPauseButtonClicked();

  void start() override;

  static void reflect(engine::TypeBuilder<ScorePanelController>& t) {
    t.field("levelText", &ScorePanelController::levelText)
        .field("timeObject", &ScorePanelController::timeObject)
        .field("customerObject", &ScorePanelController::customerObject)
        .field("gameController", &ScorePanelController::gameController)
        .method("OnPauseButtonClicked", &ScorePanelController::OnPauseButtonClicked);
  }
};
