#pragma once
// Paging of a level map made of pages 20 units apart: swipes slide the page panel, and only
// the current page and its neighbours are shown.

#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class LevelScreenMovementController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> movablePanel;                    // carries a MovableStage
  std::vector<engine::Ref<engine::GameObject>> movable_Item_List;  // pages, in order
  float time = 3;
  int currentLavel = 12;
  int noOfLevelPerSlot = 5;
  int slotNo = 0;
  bool isClicked = false;
  bool canSwipe = true;
  engine::Vec2 firstPressPos, secondPressPos, currentSwipe;

  static constexpr float kPageDistance = 20;
  // A release closer than this to its press (pixels) is a tap on a block, not a swipe.
  static constexpr float kMinSwipe = 12;

  void Swipe();
  void OnSwipeLeft();
  void OnSwipeRight();
  void SetCurrentSlot(int page);
  void OnLevelClicked(int) {}

  void start() override;
  void update() override { Swipe(); }

  static void reflect(engine::TypeBuilder<LevelScreenMovementController>& t) {
    t.field("movablePanel", &LevelScreenMovementController::movablePanel)
        .field("movable_Item_List", &LevelScreenMovementController::movable_Item_List)
        .field("time", &LevelScreenMovementController::time, engine::notNegative("seconds"))
        .field("currentLavel", &LevelScreenMovementController::currentLavel, engine::notNegative("a level"))
        .field("noOfLevelPerSlot", &LevelScreenMovementController::noOfLevelPerSlot, engine::positive("levels"))
        .method("OnSwipeLeft", &LevelScreenMovementController::OnSwipeLeft)
        .method("OnSwipeRight", &LevelScreenMovementController::OnSwipeRight);
  }

 private:
  void slide(int direction);  // -1: next page (panel moves left), +1: previous page
};
