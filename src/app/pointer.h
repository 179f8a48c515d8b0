#pragma once
// Player-like pointer and key actions on the running engine, shared by the test harness and
// input scripts. World points are converted to screen points by the main camera; UI objects by
// the UI camera.

#include <string>

#include "engine/engine.h"
#include "engine/math.h"

namespace game {

class PointerDriver {
 public:
  explicit PointerDriver(engine::Engine& e) : e_(e) {}
  engine::Vec2 worldToScreen(engine::Vec3 world) const;
  engine::Vec2 uiToScreen(engine::Vec3 ui) const;
  // The screen point of a named object: the UI camera for UI-layer objects, else the main camera.
  // Throws std::runtime_error when no such object exists.
  engine::Vec2 objectScreen(const std::string& name) const;
  engine::GameObject* find(const std::string& name) const;  // active or not; "A/B" paths too

  void press(engine::Vec2 screen);
  void move(engine::Vec2 screen);
  void release();
  void keyDown(const std::string& k) { e_.input().keyDown(k); }
  void keyUp(const std::string& k) { e_.input().keyUp(k); }
  engine::Vec2 position() const { return pos_; }

 private:
  engine::Engine& e_;
  engine::Vec2 pos_;
};

}  // namespace game
