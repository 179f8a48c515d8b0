/*
 * Runs a whole game engine in-process and plays it by script. The constructor registers the
 * components, turns the options into an engine configuration and creates the engine, then a
 * pointer driver on top of it. Input calls turn a world point or named object into a screen
 * position and hand it to that driver, and the compound gestures step frames in between so the
 * game sees each stage. Frames advance only through step(), so a bare press, move or release waits
 * for the caller's next step.
 */
#include "app/harness.h"

#include <cstdlib>
#include <stdexcept>

#include "app/dump.h"
#include "app/pointer.h"
#include "app/registry.h"
#include "engine/render.h"
#include "services/save_notice.h"

namespace game {

const char* Harness::defaultAssetsDir = nullptr;

Harness::Harness(HarnessOptions o) {
  registerAllComponents();
  engine::EngineConfig cfg;
  cfg.assetsDir = !o.assets.empty() ? o.assets : defaultAssetsDir && *defaultAssetsDir ? defaultAssetsDir : "assets";
  // Overrides the line above, so the order is the explicit option, then a non-empty environment
  // variable, then defaultAssetsDir, then "assets".
  if (const char* env = std::getenv("COUNTERTOP_ASSETS"); o.assets.empty() && env && *env) cfg.assetsDir = env;
  cfg.headless = !o.window;
  cfg.offscreen = o.offscreen;
  cfg.vsync = false;
  cfg.fixedDt = o.fixedDt;
  cfg.seed = o.seed;
  cfg.prefsPath = o.prefs;
  cfg.width = o.width;
  cfg.height = o.height;
  cfg.backgroundLoads = o.backgroundLoads;
  cfg.loadBudgetMs = o.loadBudgetMs;
  engine_ = std::make_unique<engine::Engine>(cfg);
  // The driver is built on the engine, so the engine must exist first; members are destroyed in
  // reverse order, so the driver also goes first.
  driver_ = std::make_unique<PointerDriver>(*engine_);
}

// Defined here because the header only forward-declares PointerDriver, and unique_ptr needs the
// complete type to delete it.
Harness::~Harness() = default;

engine::PrefsStore& Harness::prefs() { return engine_->prefs(); }

void Harness::setLevel(int theme, int level) { selectLevel(theme, level); }

void Harness::load(const std::string& scene) { engine_->loadSceneNow(scene); }

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->step();
    watchSave(*engine_);
  }
}

// The predicate is tested before each step, so one that already holds costs no frame, and once
// more after the last step. With maxFrames 0 it is still asked once.
bool Harness::stepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    step();
  }
  return pred();
}

void Harness::press(engine::Vec3 world) { driver_->press(driver_->worldToScreen(world)); }
void Harness::move(engine::Vec3 world) { driver_->move(driver_->worldToScreen(world)); }
void Harness::release() { driver_->release(); }
void Harness::press(const std::string& object) { driver_->press(driver_->objectScreen(object)); }
void Harness::move(const std::string& object) { driver_->move(driver_->objectScreen(object)); }

void Harness::tap(const std::string& object) {
  press(object);
  step();
  release();
  step();
}

void Harness::tap(engine::Vec3 world) {
  press(world);
  step();
  release();
  step();
}

void Harness::drag(const std::string& from, const std::string& to, int frames) {
  engine::Vec2 a = driver_->objectScreen(from);
  driver_->press(a);
  step();
  for (int k = 1; k <= frames; ++k) {
    engine::Vec2 b = driver_->objectScreen(to);  // targets may move (a customer walking)
    // With frames = 10, k = 3 puts the pointer 30% of the way from the fixed start to where the
    // target is now, and k = 10 puts it on the target. With frames = 0 the loop is skipped, so
    // nothing divides by zero and the release happens at the start.
    driver_->move(a + (b - a) * (static_cast<float>(k) / static_cast<float>(frames)));
    step();
  }
  release();
  step();
}

void Harness::drag(engine::Vec3 from, engine::Vec3 to, int frames) {
  // Both ends are projected once, before the press, so a camera that moves during the drag does
  // not shift the path.
  engine::Vec2 a = driver_->worldToScreen(from), b = driver_->worldToScreen(to);
  driver_->press(a);
  step();
  for (int k = 1; k <= frames; ++k) {
    driver_->move(a + (b - a) * (static_cast<float>(k) / static_cast<float>(frames)));
    step();
  }
  release();
  step();
}

void Harness::dragTo(engine::Vec3 to, int frames) {
  // Starts from the driver's current position and presses nothing, so a press must already be
  // held.
  engine::Vec2 a = driver_->position(), b = driver_->worldToScreen(to);
  for (int k = 1; k <= frames; ++k) {
    driver_->move(a + (b - a) * (static_cast<float>(k) / static_cast<float>(frames)));
    step();
  }
  release();
  step();
}

void Harness::swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
  driver_->press(from);
  step();
  for (int k = 1; k <= frames; ++k) {
    driver_->move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
    step();
  }
  release();
  step();
}

void Harness::pressButton(const std::string& object) {
  engine::GameObject* g = driver_->find(object);
  if (!g) throw std::runtime_error("no object named '" + object + "'");
  driver_->press(driver_->objectScreen(object));
}

void Harness::clickButton(const std::string& object) {
  pressButton(object);
  step();
  release();
  step();
}

void Harness::key(const std::string& k) {
  driver_->keyDown(k);
  step();
  driver_->keyUp(k);
  step();
}

engine::GameObject* Harness::find(const std::string& nameOrPath) const { return driver_->find(nameOrPath); }

engine::GameObject* Harness::findPrefix(const std::string& prefix) const {
  for (engine::Scene* s : engine_->scenes()) {
    for (engine::GameObject* g : s->objects()) {
      // Objects marked for destruction can still be listed, so they are skipped; rfind from
      // position 0 matches only at the start of the name.
      if (!g->destroyRequested() && g->name().rfind(prefix, 0) == 0) return g;
    }
  }
  return nullptr;
}

std::vector<engine::GameObject*> Harness::findAllPrefix(const std::string& prefix) const {
  std::vector<engine::GameObject*> out;
  for (engine::Scene* s : engine_->scenes()) {
    for (engine::GameObject* g : s->objects()) {
      if (!g->destroyRequested() && g->name().rfind(prefix, 0) == 0) out.push_back(g);
    }
  }
  return out;
}

engine::Vec3 Harness::worldPos(const std::string& object) const {
  engine::GameObject* g = find(object);
  if (!g) throw std::runtime_error("no object named '" + object + "'");
  return g->transform().position();
}

std::string Harness::sceneName() const { return engine_->activeScene() ? engine_->activeScene()->name() : ""; }

bool Harness::screenshot(const std::string& png) { return engine_->renderer().saveScreenshot(png); }

}  // namespace game
