#pragma once
// Pointer, touch and key input. Screen points are pixels of the game area (the letterboxed
// 854:480 rectangle), origin at the bottom left.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Raw input of the running engine. The platform layer (SDL events) or the test harness writes
// it between frames; game code reads it through the Input facade.
class InputState {
 public:
  // Writers (between frames).
  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  void touchDown(int finger, Vec2 p);
  void touchMove(int finger, Vec2 p);
  void touchUp(int finger, Vec2 p);
  void keyDown(const std::string& key);
  void keyUp(const std::string& key);
  void releaseAll();
  // A modal screen (an advert) owns the keys while it shows: the game beneath reads none.
  void captureKeys(bool on) { keysCaptured_ = on; }
  // Acts on a key press once: true in the frame the key went down, for the first reader only.
  // From then until the key is released nobody else sees it (not down, held or released), so
  // one press of the back key goes one step back however many screens and panels listen.
  // `captured`: the reader is the modal screen that holds the keys.
  bool takeKeyDown(const std::string& k, bool captured = false);

  // Called by the engine at the start and end of every frame.
  void beginFrame();
  void endFrame();

  // Readers.
  bool mouseButton(int b) const { return b == 0 && held_; }
  bool mouseButtonDown(int b) const { return b == 0 && downThisFrame_; }
  bool mouseButtonUp(int b) const { return b == 0 && upThisFrame_; }
  Vec2 mousePosition() const { return mouse_; }
  float mouseDeltaX() const { return mouseDelta_.x; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool keyHeld(const std::string& k) const { return !keysCaptured_ && keys_.count(k) > 0 && !taken_.count(k); }
  bool keyWentDown(const std::string& k) const { return !keysCaptured_ && keysDown_.count(k) > 0; }
  bool keyWentUp(const std::string& k) const { return !keysCaptured_ && keysUp_.count(k) > 0 && !taken_.count(k); }
  bool anyPointerDown() const { return held_ || !touches_.empty(); }

 private:
  bool held_ = false, downThisFrame_ = false, upThisFrame_ = false;
  bool keysCaptured_ = false;
  bool pendingDown_ = false, pendingUp_ = false;
  Vec2 mouse_, frameStartMouse_, mouseDelta_;
  std::vector<Touch> touches_;
  std::vector<bool> movedSince_;
  std::set<int> seenBegan_;
  std::set<int> seenEnded_;  // touches whose end has been visible for a whole frame
  std::set<std::string> keys_, keysDown_, keysUp_, pendingKeysDown_, pendingKeysUp_;
  std::set<std::string> taken_;  // pressed keys whose press was acted on (takeKeyDown)
};

class Input {
 public:
  static int touchCount();
  static Touch getTouch(int i);
  static bool getMouseButton(int b);
  static bool getMouseButtonDown(int b);
  static bool getMouseButtonUp(int b);
  static Vec3 mousePosition();  // z = 0
  // "Mouse X": horizontal pointer motion of this frame, 0.1 per pixel of a 480-pixel-high game
  // area (scaled for other sizes), so a brisk swipe reads well above 0.3.
  static float getAxis(const std::string& axis);
  static bool getKey(const std::string& key);  // "escape" includes the device back key
  static bool getKeyDown(const std::string& key);
  static bool getKeyUp(const std::string& key);     // released since the last frame
  static bool takeKeyDown(const std::string& key);  // InputState::takeKeyDown
  static bool anyPointerDown();                     // a finger touches or the primary button is held
  static void setMultiTouchEnabled(bool on);
};

}  // namespace engine
