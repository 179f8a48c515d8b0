/*
 * Turns world points, UI points and object names into screen points and passes pointer actions to
 * the engine's input. A caller usually gets a point from objectScreen and hands it to press or
 * move, which remember it for release.
 */
#include "app/pointer.h"

#include <stdexcept>

#include "engine/camera.h"

namespace game {

// The camera is looked up on each call, so a scene change is followed.
engine::Vec2 PointerDriver::worldToScreen(engine::Vec3 world) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw std::runtime_error("no main camera in the scene");
  engine::Vec3 s = cam->worldToScreenPoint(world);
  return {s.x, s.y};
}

engine::Vec2 PointerDriver::uiToScreen(engine::Vec3 ui) const {
  engine::Camera* cam = engine::Camera::uiCamera();
  if (!cam) throw std::runtime_error("no UI camera in the scene");
  engine::Vec3 s = cam->worldToScreenPoint(ui);
  return {s.x, s.y};
}

// Two passes, so that an active object in a later scene wins over an inactive one of the same name
// in an earlier scene.
engine::GameObject* PointerDriver::find(const std::string& name) const {
  for (engine::Scene* s : e_.scenes()) {
    if (auto* g = s->find(name)) return g;
  }
  for (engine::Scene* s : e_.scenes()) {
    if (auto* g = s->findIncludingInactive(name)) return g;
  }
  return nullptr;
}

engine::Vec2 PointerDriver::objectScreen(const std::string& name) const {
  engine::GameObject* g = find(name);
  if (!g) throw std::runtime_error("no object named '" + name + "'");
  engine::Vec3 p = g->transform().position();
  // Aim at the middle of the object's collider when it has one: pictures are often offset.
  if (auto* c = g->getComponent<engine::BoxCollider>()) {
    engine::Vec3 mn, mx;
    c->worldBounds(mn, mx);
    // Bounds from (1, 2) to (3, 6) give (2, 4); the depth stays the object's own.
    p = {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, p.z};
  }
  return g->layer() == "UI" ? uiToScreen(p) : worldToScreen(p);
}

void PointerDriver::press(engine::Vec2 s) {
  pos_ = s;
  e_.input().pointerDown(s);
}

void PointerDriver::move(engine::Vec2 s) {
  pos_ = s;
  e_.input().pointerMove(s);
}

// Lifts at the last pressed or moved point.
void PointerDriver::release() { e_.input().pointerUp(pos_); }

}  // namespace game
