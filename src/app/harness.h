#pragma once
// The headless harness: boots the engine with the game's components, an in-memory store and a
// fixed step, loads a real scene from the asset folder and drives it like a player.
//
//   Harness h;                       // assets from COUNTERTOP_ASSETS (tests) or "assets"
//   h.setLevel(1, 3);                // Globals theme/level + that theme's order lists
//   h.load("ThemeRestaurent");
//   h.step(100);                     // 100 frames of 0.02 s
//   h.tap("IngredientBun");          // press on the object, one frame, release, one frame
//   h.drag("Bun_123", "serverPlate_2", 10);
//   EXPECT_EQ(h.prefs().getInt("star_1_3"), 3);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/prefs.h"

namespace game {

struct HarnessOptions {
  std::string assets;  // empty: the staged test assets
  float fixedDt = 0.02f;
  uint64_t seed = 7;
  bool offscreen = false;  // software rendering, for screenshots
  int width = 854, height = 480;
  bool backgroundLoads = false;  // loadScene takes frames, as in the window (EngineConfig)
  float loadBudgetMs = 4;
  bool window = false;             // a real window and its (accelerated) renderer instead of none
  std::string prefs = ":memory:";  // or a save file, opened as the game opens the player's
};

class PointerDriver;

class Harness {
 public:
  // Asset folder used when HarnessOptions.assets is empty (the test binary sets it to the staged one).
  // A plain pointer: constant-initialised, so a setter in another file's static initialiser is safe.
  static const char* defaultAssetsDir;
  explicit Harness(HarnessOptions o = {});
  ~Harness();

  engine::Engine& engine() { return *engine_; }
  engine::PrefsStore& prefs();
  // Sets Globals.currentTheme / currentLavel and builds that theme's order lists.
  void setLevel(int theme, int level);
  void load(const std::string& scene);  // throws engine::LoadError for a refused scene
  void step(int frames = 1);
  // Steps until `pred` holds or `maxFrames` have passed; returns whether it held.
  bool stepUntil(const std::function<bool()>& pred, int maxFrames);

  // Pointer, in world coordinates of the main camera, or on a named object (its world position).
  void press(engine::Vec3 world);
  void move(engine::Vec3 world);
  void release();
  void press(const std::string& object);
  void move(const std::string& object);
  void tap(const std::string& object);  // press, step, release, step
  void tap(engine::Vec3 world);
  // Press on `from`, move to `to` over `frames` frames, release, step once.
  void drag(const std::string& from, const std::string& to, int frames = 10);
  void drag(engine::Vec3 from, engine::Vec3 to, int frames = 10);
  void dragTo(engine::Vec3 to, int frames = 10);  // continue a held press to a point, then release
  // A swipe in pixels of the game area (origin bottom left): press, move over `frames`, release.
  void swipe(engine::Vec2 from, engine::Vec2 to, int frames);
  // Taps a UI button by object name through the UI camera (press, step, release, step).
  void clickButton(const std::string& object);
  void pressButton(const std::string& object);  // the press alone: no frame is stepped
  void key(const std::string& key);             // key down for one frame, then up

  engine::GameObject* find(const std::string& nameOrPath) const;    // active or not
  engine::GameObject* findPrefix(const std::string& prefix) const;  // first object whose name starts so
  std::vector<engine::GameObject*> findAllPrefix(const std::string& prefix) const;
  engine::Vec3 worldPos(const std::string& object) const;
  std::string sceneName() const;
  bool screenshot(const std::string& png);

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<PointerDriver> driver_;
};

}  // namespace game
