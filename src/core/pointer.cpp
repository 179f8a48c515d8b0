/*
 * Turns touch and mouse input into presses, hit objects and world positions. pressTest takes a
 * point from pressPoint, sends it through hitAt and then compares tag and name, while carriedAt
 * shifts the position from pointerWorld. Without a main camera, hits are null and the pointer
 * rests at the origin.
 */
#include "core/pointer.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"

using engine::GameObject;
using engine::Vec3;

namespace core {

bool pressPoint(Vec3& screen) {
  if (engine::Input::touchCount() > 0) {
    engine::Touch t = engine::Input::getTouch(0);
    // A first finger in another phase falls through to the mouse check below instead of ending the
    // test.
    if (t.phase == engine::TouchPhase::Moved) {
      screen = {t.position.x, t.position.y, 0};
      return true;
    }
  }
  if (engine::Input::getMouseButtonDown(0)) {
    screen = engine::Input::mousePosition();
    return true;
  }
  return false;
}

GameObject* hitAt(Vec3 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(cam->screenPointToRay(screen), hit, cam)) return nullptr;
  return hit.gameObject();
}

bool pressTest(const GameObject& self, std::string_view tag) {
  Vec3 screen;
  if (!pressPoint(screen)) return false;
  GameObject* hit = hitAt(screen);
  // Names are compared rather than addresses, so objects that must react separately need different
  // names.
  return hit && hit->compareTag(tag) && hit->name() == self.name();
}

GameObject* pointerHit() { return hitAt(engine::Input::mousePosition()); }

Vec3 pointerWorld() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  Vec3 p = cam->screenToWorldPoint(engine::Input::mousePosition());
  return {p.x, p.y, 0};
}

Vec3 carriedAt(float dx, float dy, float z) {
  Vec3 p = pointerWorld();
  return {p.x + dx, p.y + dy, z};
}

bool buttonHeld() { return engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0; }

bool anyPointerDown() { return engine::Input::anyPointerDown(); }

}  // namespace core
