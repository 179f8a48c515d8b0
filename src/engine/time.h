#pragma once
// Frame time, game time and the time scale.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame (the fixed step headless)
  static double time();              // scaled seconds since start
  static double realtimeSinceStartup();
  static double timeSinceLevelLoad();  // scaled seconds since the active scene loaded
  static float timeScale();
  static void setTimeScale(float s);
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static uint64_t frameCount();
};

// The clock the engine advances; one per engine.
struct Clock {
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double realTime = 0;
  double levelLoadTime = 0;
  float scale = 1;
  int targetFps = 60;
  uint64_t frame = 0;
  // Largest frame step a hitch may produce, in real seconds (a long stall does not teleport items).
  static constexpr float maxDelta = 0.3333f;
  void advance(float realDt) {
    unscaledDelta = realDt > maxDelta ? maxDelta : realDt;
    delta = unscaledDelta * scale;
    time += delta;
    realTime += realDt;
    ++frame;
  }
};

}  // namespace engine
