/*
 * Converts points between screen pixels and world units for orthographic cameras, and finds
 * cameras by role. Enabling a camera appends it to the engine's list and disabling removes it, so
 * the lookups see enabled cameras in enabling order.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

bool Camera::rendersLayer(const std::string& layer) const {
  // With no explicit list, a world camera takes every layer but "UI".
  if (cullingLayers.empty()) return ui ? layer == "UI" : layer != "UI";
  return std::find(cullingLayers.begin(), cullingLayers.end(), layer) != cullingLayers.end();
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vec3 c = transform().position();
  // Pixel 0 maps to the left edge, the full width to the right: with half-width 8.9, x = w gives
  // c.x + 8.9.
  float x = c.x + (s.x / w - 0.5f) * 2.0f * halfWidth();
  float y = c.y + (s.y / h - 0.5f) * 2.0f * orthographicSize;
  return {x, y, c.z + s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vec3 c = transform().position();
  float sx = ((p.x - c.x) / (2.0f * halfWidth()) + 0.5f) * w;
  float sy = ((p.y - c.y) / (2.0f * orthographicSize) + 0.5f) * h;
  return {sx, sy, p.z - c.z};
}

Ray Camera::screenPointToRay(Vec3 s) const {
  Vec3 o = screenToWorldPoint({s.x, s.y, 0});
  return Ray{o, {0, 0, 1}};
}

void Camera::onEnable() { Engine::current()->cameras().push_back(this); }

void Camera::onDisable() {
  auto& v = Engine::current()->cameras();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> v = Engine::current()->cameras();
  // Sorts a copy, since main() and uiCamera() depend on enabling order; equal depths keep that
  // order.
  std::stable_sort(v.begin(), v.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return v;
}

Camera* Camera::main() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  Camera* firstWorld = nullptr;
  for (Camera* c : e->cameras()) {
    if (c->ui) continue;
    if (c->gameObject().tag() == "MainCamera") return c;
    // Only a fallback: a tagged camera later in the list still wins.
    if (!firstWorld) firstWorld = c;
  }
  return firstWorld;
}

Camera* Camera::uiCamera() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  for (Camera* c : e->cameras()) {
    if (c->ui) return c;
  }
  return nullptr;
}

}  // namespace engine
