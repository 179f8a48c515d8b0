/*
 * Maps between game-area pixels and world units for orthographic cameras, and sizes the game area
 * inside an output. Enabled cameras sit in the current engine's list in the order they were
 * enabled; the lookups by role walk that list, so the earliest match wins. Rotation and zoom play
 * no part in the conversions: only position, half-height and aspect do.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

float Camera::aspect() const { return Screen::aspect(); }

// The clamp matters for shapes slightly narrower than the design frame, such as 1280x720, which
// would give a negative margin. At 21:9 and size 5 it is about 2.77 units.
float Camera::extraHalfWidth() const { return std::max(0.0f, (aspect() - Screen::kDesignAspect) * orthographicSize); }

float& widestAspectSetting() {
  static float widest = Screen::kWidestAspect;
  return widest;
}

float Screen::widestAspect() { return widestAspectSetting(); }

void Screen::fitGameArea(int outW, int outH, float widest, int& w, int& h) {
  outW = std::max(1, outW);
  outH = std::max(1, outH);
  float a = static_cast<float>(outW) / static_cast<float>(outH);
  w = outW;
  h = outH;
  if (a > widest) {
    // 3440x1440 with a widest of 21:9 gives 3360x1440; the 80 spare columns exceed the tolerance
    // of 17 below, so the bars stay.
    w = std::min(outW, static_cast<int>(std::lround(static_cast<float>(outH) * widest)));
  } else if (a < kDesignAspect) {
    h = std::min(outH, static_cast<int>(std::lround(static_cast<float>(outW) / kDesignAspect)));
  }
  // An output within half a percent of an edge shape (1280x720, 1920x1080) is used whole
  // rather than losing a pixel row to the letterbox.
  if (outW - w <= outW / 200 && outH - h <= outH / 200) {
    w = outW;
    h = outH;
  }
}

bool Camera::rendersLayer(const std::string& layer) const {
  if (cullingLayers.empty()) return ui ? layer == "UI" : layer != "UI";
  return std::find(cullingLayers.begin(), cullingLayers.end(), layer) != cullingLayers.end();
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vec3 c = transform().position();
  // Half the screen width maps to the camera's own x, and the edges to halfWidth() either side.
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
  // Sorts a copy, since main() and uiCamera() depend on the engine list's order; cameras of equal
  // depth keep that order.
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
