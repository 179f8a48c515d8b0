#pragma once
// A per-theme level map: brings the page of its newest unlocked level into view once the map
// has opened (through its pager; a map without one plays its own position tween once more than
// 15 levels are unlocked), and goes back to the theme screen on the back key.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class LevelSceneController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pager;  // optional: carries the LevelScreenMovementController

  void OnMovementCompleted();
  engine::Routine SlideThis();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LevelSceneController>& t) {
    t.field("pager", &LevelSceneController::pager)
        .method("OnMovementCompleted", &LevelSceneController::OnMovementCompleted);
  }

 private:
  int newest_ = 1;
};
