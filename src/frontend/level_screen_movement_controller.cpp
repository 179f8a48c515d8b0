/*
 * Places the page panel at start, then turns pointer movement into page changes. Every change
 * after that goes through slideTo, which refuses a new slide until the panel's MovableStage
 * reports the last one finished. slotNo holds the current page and moves on as soon as a slide
 * begins, not when it ends.
 */
#include "frontend/level_screen_movement_controller.h"

#include <cmath>
#include <cstdlib>

#include "engine/input.h"
#include "engine/tween.h"
#include "frontend/level_block_controller.h"
#include "frontend/movable_stage.h"

void LevelScreenMovementController::start() {
  if (openOnNewest) {
    // The newest level's page; a stored level past the last page opens the last.
    slotNo = pageOfLevel(frontend::loadMaxUnlockLevel(1));
    currentLavel = slotNo * noOfLevelPerSlot;
  } else {
    // Whole-number division: level 12 with 5 a page gives page 2.
    slotNo = noOfLevelPerSlot != 0 ? currentLavel / noOfLevelPerSlot : 0;
  }
  if (movablePanel) {
    engine::Vec3 p = transform().position();
    // Pages run to the right, so the panel moves left: page 2 at a distance of 20 puts it 40 units
    // left of this object.
    p.x -= pageDistance * static_cast<float>(slotNo);
    movablePanel->transform().setPosition(p);
  }
  SetCurrentSlot(slotNo);
}

int LevelScreenMovementController::pageOfLevel(int level) const {
  // Levels count from 1 and pages from 0, hence the minus one: with 5 a page, level 5 is on page 0
  // and level 6 on page 1. With no pages the result is 0, not -1.
  int page = noOfLevelPerSlot > 0 ? (std::max(level, 1) - 1) / noOfLevelPerSlot : 0;
  return std::min(page, std::max(0, pageCount() - 1));
}

void LevelScreenMovementController::SetCurrentSlot(int n) {
  int count = pageCount();
  for (auto& page : movable_Item_List) {
    if (page) page->setActive(false);
  }
  auto show = [&](int i) {
    // The bounds check lets a map with a single page ask for page 1 without harm.
    if (i >= 0 && i < count && movable_Item_List[static_cast<size_t>(i)])
      movable_Item_List[static_cast<size_t>(i)]->setActive(true);
  };
  if (n < 0 || n >= count) return;
  if (n == 0) {
    show(0);
    show(1);
  } else if (n == count - 1) {
    show(n - 1);
    show(n);
  } else {
    show(n - 1);
    show(n);
    show(n + 1);
  }
}

void LevelScreenMovementController::Swipe() {
  engine::Vec3 pos = engine::Input::mousePosition();
  bool pressedNow = engine::Input::getMouseButtonDown(0);
  if (pressedNow) {
    firstPressPos = {pos.x, pos.y};
    isClicked = true;
  }
  // A brisk swipe pages while the finger is still down. The press frame's "motion" is the jump
  // from wherever the pointer was before (the last finger), and a finger that has not yet left
  // the slop around its press is a tap with a tremble, not a swipe.
  if (isClicked && !pressedNow && engine::Input::getMouseButton(0) && std::fabs(pos.x - firstPressPos.x) >= kMinSwipe) {
    float dx = engine::Input::getAxis("Mouse X");
    if (dx > 0.3f) {
      OnSwipeRight();
    } else if (dx < -0.3f) {
      OnSwipeLeft();
    }
  }
  if (isClicked && engine::Input::getMouseButtonUp(0)) {
    isClicked = false;
    secondPressPos = {pos.x, pos.y};
    engine::Vec2 d{secondPressPos.x - firstPressPos.x, secondPressPos.y - firstPressPos.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < kMinSwipe) return;
    currentSwipe = {d.x / len, d.y / len};
    // The direction has length 1, so a y within 0.5 of zero means at most 30 degrees off the
    // horizontal. A travel of (-30, 10) gives about (-0.95, 0.32) and goes to the next page.
    bool level = currentSwipe.y > -0.5f && currentSwipe.y < 0.5f;
    if (currentSwipe.x < 0 && level) OnSwipeLeft();
    if (currentSwipe.x > 0 && level) OnSwipeRight();
  }
}

void LevelScreenMovementController::slideTo(int page) {
  MovableStage* stage = movablePanel ? movablePanel->getComponent<MovableStage>() : nullptr;
  if (!stage) return;
  canSwipe = stage->canSlidethis;
  if (!canSwipe) return;
  if (page < 0 || page >= pageCount() || page == slotNo) return;
  engine::Vec3 to = movablePanel->transform().localPosition();
  // The target is counted from where the panel stands now, which is right only when no slide is
  // under way. From page 1 to page 3 at a distance of 20, x drops by 40.
  to.x -= pageDistance * static_cast<float>(page - slotNo);
  engine::TweenOptions o;
  o.easing = engine::Ease::InOutCubic;
  o.onComplete = engine::Tween::call(movablePanel.get(), "OnSlideComplete");
  engine::Tween::moveTo(movablePanel.get(), to, time, o);
  // Stays false until the tween's completion calls OnSlideComplete, so a brisk swipe that also
  // ends in a long enough release turns one page, not two, while the slide lasts.
  stage->canSlidethis = false;
  slotNo = page;
  SetCurrentSlot(slotNo);
}

void LevelScreenMovementController::ShowPage(int page) { slideTo(page); }
void LevelScreenMovementController::OnSwipeRight() { slideTo(slotNo - 1); }
void LevelScreenMovementController::OnSwipeLeft() { slideTo(slotNo + 1); }
