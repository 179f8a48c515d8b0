#pragma once
// Paging of a level map made of pages `pageDistance` units apart: swipes (either way, slow or
// brisk), the page dots and the arrows slide the page panel, and only the current page and its
// neighbours are shown.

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
  float pageDistance = 20;
  // Open on the page of the theme's newest unlocked level (currentLavel is set from it).
  bool openOnNewest = false;
  int slotNo = 0;
  bool isClicked = false;
  bool canSwipe = true;
  engine::Vec2 firstPressPos, secondPressPos, currentSwipe;

  // A press that travelled less than this (pixels) is a tap on a block, not a swipe.
  static constexpr float kMinSwipe = 12;

  void Swipe();
  void OnSwipeLeft();
  void OnSwipeRight();
  void SetCurrentSlot(int page);
  void OnLevelClicked(int) {}
  // Slides straight to page `page` (0-based; a page dot), unless a slide is running.
  void ShowPage(int page);
  int pageCount() const { return static_cast<int>(movable_Item_List.size()); }
  // The page (0-based) that holds level `level` (1-based).
  int pageOfLevel(int level) const;

  void start() override;
  void update() override { Swipe(); }

  static void reflect(engine::TypeBuilder<LevelScreenMovementController>& t) {
    t.field("movablePanel", &LevelScreenMovementController::movablePanel)
        .field("movable_Item_List", &LevelScreenMovementController::movable_Item_List)
        .field("time", &LevelScreenMovementController::time, engine::notNegative("seconds"))
        .field("currentLavel", &LevelScreenMovementController::currentLavel, engine::notNegative("a level"))
        .field("noOfLevelPerSlot", &LevelScreenMovementController::noOfLevelPerSlot, engine::positive("levels"))
        .field("pageDistance", &LevelScreenMovementController::pageDistance, engine::positive("units", 1000))
        .field("openOnNewest", &LevelScreenMovementController::openOnNewest)
        .method("OnSwipeLeft", &LevelScreenMovementController::OnSwipeLeft)
        .method("OnSwipeRight", &LevelScreenMovementController::OnSwipeRight);
  }

 private:
  void slideTo(int page);
};
