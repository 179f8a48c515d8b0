/*
 * Moves the plane by a tenth of the pointer's sideways travel while the button is held, within
 * fixed limits.
 */
#include "services/plane_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"

void PlaneScroller::update() {
  using engine::Input;
  if (Input::getMouseButtonDown(0)) {
    isMouseClicked = true;
    engine::Vec3 p = Input::mousePosition();
    initPos = {p.x, p.y};
  }
  if (Input::getMouseButton(0) && std::fabs(Input::getAxis("Mouse X")) > 0.01f) {
    engine::Vec3 p = Input::mousePosition();
    newPos = {p.x, p.y};
    offSet = (newPos.x - initPos.x) * 0.2f;
    engine::Vec3 here = transform().position();
    targetPos = {here.x + offSet, here.y};
    // Halfway to the target: 10 units of pointer travel give offSet 2 and a move of 1. From x 9.2
    // that is 10.2, clamped to 9.7.
    engine::Vec3 next{(here.x + targetPos.x) * 0.5f, (here.y + targetPos.y) * 0.5f, 0};
    next.x = std::clamp(next.x, -kLimitX, kLimitX);
    transform().setPosition(next);
    initPos = newPos;
  }
  if (Input::getMouseButtonUp(0)) isMouseClicked = false;
}
