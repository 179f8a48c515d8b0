#pragma once
// Orthographic cameras. The world camera (tag "MainCamera") has a half-height of 5 units; the
// UI camera (`ui: true`) a half-height of 1. Both fill the game area: they keep their height and
// centre, and a screen wider than the 854:480 design frame shows more at the sides.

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

  bool rendersLayer(const std::string& layer) const;
  float aspect() const;  // the game area's
  float halfWidth() const { return orthographicSize * aspect(); }
  // How far this camera's view reaches past the design frame on each side (0 at 854:480).
  float extraHalfWidth() const;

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
};

// The game area on the display, in pixels, and the part of it that is safe to put controls in.
// Layouts are drawn for the 854:480 design frame, which is always whole on screen: an output
// from that shape to kWidestAspect is used whole (the views show more at the sides), a narrower
// one is letterboxed top and bottom, a wider one pillarboxed.
class Screen {
 public:
  static constexpr float kDesignAspect = 854.0f / 480.0f;
  static constexpr float kWidestAspect = 21.0f / 9.0f;

  static int width();
  static int height();
  static float aspect();  // width / height
  // The game area within an output of outW x outH pixels, no wider than `widest`.
  static void fitGameArea(int outW, int outH, float widest, int& w, int& h);
  // The widest the game area may be (kWidestAspect; kDesignAspect pins it to the design frame).
  static float widestAspect();
  static void setWidestAspect(float aspect);

  // The safe area: where notches, rounded corners and system bars leave the game area alone.
  // The platform reports it in pixels of its output (the window's drawable, the page's canvas),
  // measured from the output's edges; the game reads it measured from the game area's, so the
  // letterbox's bars count towards it. Zero on the desktop.
  static void setSafeAreaInsets(SafeArea outputInsets);
  static SafeArea safeArea();

  static void setSleepTimeout(int mode);  // keep-awake on phones; no effect on desktop
};

// The process's setting behind Screen::widestAspect (the renderer reads it when made).
float& widestAspectSetting();

}  // namespace engine
