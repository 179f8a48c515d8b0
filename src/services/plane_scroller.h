#pragma once
// A backdrop plane the player drags sideways.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class PlaneScroller : public engine::Component {
 public:
  float scrollSpeed = 5;  // kept for the scenes; the drag follows the pointer instead
  bool isMouseClicked = false;
  engine::Vec2 initPos;
  engine::Vec2 newPos;
  engine::Vec2 targetPos;
  float offSet = 0;

  static constexpr float kLimitX = 9.7f;

  void update() override;

  static void reflect(engine::TypeBuilder<PlaneScroller>& t) {
    t.field("scrollSpeed", &PlaneScroller::scrollSpeed).field("isMouseClicked", &PlaneScroller::isMouseClicked);
  }
};
