#pragma once
// Orthographic cameras. The world camera (tag "MainCamera") has a half-height of 5 units; the
// UI camera (`ui: true`) a half-height of 1. Both fill the game area, whose aspect is fixed.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  bool ui = false;  // renders and ray-casts the "UI" layer instead of the world
  int depth = 0;    // drawn in ascending depth
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  bool clear = true;
  std::vector<std::string> cullingLayers;  // empty: "Default" for world cameras, "UI" for UI ones

  static constexpr float kAspect = 854.0f / 480.0f;

  bool rendersLayer(const std::string& layer) const;
  float aspect() const { return aspect_; }
  void setAspect(float a) { aspect_ = a; }
  float halfWidth() const { return orthographicSize * aspect_; }

  Vec3 screenToWorldPoint(Vec3 screen) const;  // z of the result = the camera's z + screen.z
  Vec3 worldToScreenPoint(Vec3 world) const;
  Ray screenPointToRay(Vec3 screen) const;

  static Camera* main();      // first enabled camera tagged "MainCamera" (else the first world camera)
  static Camera* uiCamera();  // first enabled UI camera
  static std::vector<Camera*> all();

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize, positive("the half-height of its view", 10000))
        .field("ui", &Camera::ui)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clear", &Camera::clear)
        .field("cullingLayers", &Camera::cullingLayers);
  }

 private:
  float aspect_ = kAspect;
};

// The game area on the display, in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void setSleepTimeout(int mode);  // keep-awake on phones; no effect on desktop
};

}  // namespace engine
