#pragma once
// A per-theme level map: slides towards its later levels once more than 15 are unlocked, and
// goes back to the theme screen on the back key.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class LevelSceneController : public engine::Component {
 public:
  void OnMovementCompleted();
  engine::Routine SlideThis();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LevelSceneController>& t) {
    t.method("OnMovementCompleted", &LevelSceneController::OnMovementCompleted);
  }
};
