#include "engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/i18n.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
uint64_t g_serials = 0;
RoutineWait* g_wait = nullptr;
}  // namespace

RoutineWait* currentRoutineWait() { return g_wait; }
double routineGameTime() { return g_current ? g_current->clock().time : 0; }
double routineRealTime() { return g_current ? g_current->clock().realTime : 0; }
uint64_t routineFrame() { return g_current ? g_current->clock().frame : 0; }

struct Engine::RoutineEntry {
  RoutineId id = 0;
  Routine::Handle top;
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  RoutineWait wait;
  bool dead = false;
  bool running = false;
  // A delayed call by method name instead of a coroutine.
  bool isInvoke = false;
  std::string method;
  double invokeAt = 0;
  ~RoutineEntry() {
    if (top) top.destroy();
  }
};

Engine* Engine::current() { return g_current; }

Engine::Engine(EngineConfig cfg) : cfg_(std::move(cfg)), serial_(++g_serials) {
  Engine* prev = g_current;
  g_current = this;
  try {
    boot();
  } catch (...) {
    // Nothing of a refused start stays behind: a later engine starts clean.
    release();
    g_current = prev;
    throw;
  }
}

void Engine::boot() {
  registerEngineComponents();
  if (cfg_.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "dummy");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Uint32 flags = SDL_INIT_EVENTS;
  if (!cfg_.headless || cfg_.offscreen) flags |= SDL_INIT_VIDEO;
  if (cfg_.audio) flags |= SDL_INIT_AUDIO;
  SDL_Init(flags);
  clock_.targetFps = 60;
  random_ = std::make_unique<RandomGen>(cfg_.seed);
  if (cfg_.prefsPath == ":memory:") {
    prefs_ = makeMemoryPrefs();
  } else {
    prefs_ = openSave(cfg_.prefsPath, saveOpening_);
  }
  assets_ = std::make_unique<Assets>(cfg_.assetsDir);
  audio_ = std::make_unique<AudioSystem>(cfg_.audio);
  Renderer::Backend backend = Renderer::Backend::Null;
  if (!cfg_.headless) backend = Renderer::Backend::Window;
  if (cfg_.headless && cfg_.offscreen) backend = Renderer::Backend::Offscreen;
  renderer_ = std::make_unique<Renderer>(backend, cfg_.width, cfg_.height, cfg_.vsync);
  renderer_->assets = assets_.get();
  screenW_ = renderer_->gameWidth() > 0 ? renderer_->gameWidth() : cfg_.width;
  screenH_ = renderer_->gameHeight() > 0 ? renderer_->gameHeight() : cfg_.height;
  tweens_ = std::make_unique<TweenSystem>();
  i18n_ = std::make_unique<Localization>();
  std::string csv;
  const std::string table = assets_->root() + "/i18n/texts.csv";
  if (assets_->readFile("i18n/texts.csv", csv)) {
    i18n_->loadCsv(csv, table);
  } else if (cfg_.strictAssets) {
    throw LoadError(table, 0, "", "the text table is missing");
  }
  if (cfg_.strictAssets) assets_->checkFonts(Localization::languageCodes());
  loader_ = std::make_unique<SceneLoader>(*assets_);
  ui_ = std::make_unique<UISystem>();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  active_ = std::make_unique<Scene>("");
}

Engine::~Engine() {
  g_current = this;
  release();
  if (g_current == this) g_current = nullptr;
}

void Engine::release() {
  routines_.clear();
  if (tweens_) tweens_->clear();
  active_.reset();
  persistent_.reset();
  loader_.reset();
  renderer_.reset();
  audio_.reset();
  if (prefs_) prefs_->flush();
  prefs_.reset();
  assets_.reset();
  SDL_Quit();
}

std::vector<Scene*> Engine::scenes() const {
  std::vector<Scene*> out;
  if (persistent_) out.push_back(persistent_.get());
  if (active_) out.push_back(active_.get());
  return out;
}

// ---------------------------------------------------------------- scenes

void Engine::activateBuilt(GameObject* root) {
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    g->built_ = true;
    all.push_back(g);
    for (GameObject* ch : g->transform().children()) walk(ch);
  };
  walk(root);
  wakeObjects(all);
}

// awake (once) and onEnable for the components of freshly built objects, in the given order; a
// component may destroy or deactivate later ones on the way.
void Engine::wakeObjects(const std::vector<GameObject*>& objects) {
  for (GameObject* g : objects) {
    if (!g->alive() || !g->activeInHierarchy() || g->destroyRequested()) continue;
    std::vector<Component*> comps;
    for (auto& c : g->components()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!c->alive()) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
      if (g->activeInHierarchy()) c->notifyEnabledState();
    }
  }
}

void Engine::activateScene(std::unique_ptr<Scene> s) {
  Engine* prev = g_current;
  g_current = this;
  if (active_) active_->destroyAll();
  active_ = std::move(s);
  clock_.levelLoadTime = clock_.time;
  std::vector<GameObject*> snapshot = active_->objects();
  for (GameObject* g : snapshot) g->built_ = true;
  wakeObjects(snapshot);
  g_current = prev ? prev : this;
}

void Engine::loadSceneNow(const std::string& name) {
  g_current = this;
  auto s = loader_->load(name);
  activateScene(std::move(s));
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->allowSceneActivation = true;
  op->staged = loader_->load(name);
  pendingAsync_ = op;
  return op;
}

void Engine::applyPendingLoad() {
  if (pendingAsync_ && pendingAsync_->allowSceneActivation && pendingAsync_->staged) {
    auto op = pendingAsync_;
    pendingAsync_.reset();
    pendingScene_.clear();
    activateScene(std::move(op->staged));
    op->done_ = true;
    return;
  }
  if (pendingScene_.empty()) return;
  std::string name;
  name.swap(pendingScene_);
  auto s = loader_->load(name);  // a refused scene throws: nothing of it runs
  pendingAsync_.reset();
  activateScene(std::move(s));
}

void Engine::dontDestroyOnLoad(GameObject* g) {
  if (!g) return;
  while (g->transform().parentObject()) g = g->transform().parentObject();
  if (g->scene() == persistent_.get()) return;
  Scene* from = g->scene();
  if (!from) return;
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    all.push_back(o);
    for (GameObject* ch : o->transform().children()) walk(ch);
  };
  walk(g);
  for (GameObject* o : all) {
    auto owned = from->release(o);
    if (owned) persistent_->adopt(std::move(owned));
  }
}

void Engine::destroyLater(GameObject* g, float delay) {
  delayedDestroys_.push_back({Ref<GameObject>(g), clock_.time + delay});
}

// ---------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Component* owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return 0;
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutineId_++;
  e->top = h;
  e->owner = Ref<Component>(owner);
  e->ownerRaw = owner;
  RoutineEntry* raw = e.get();
  routines_.push_back(std::move(e));
  RoutineWait* prevWait = g_wait;
  g_wait = &raw->wait;
  raw->wait.kind = WaitKind::None;
  raw->running = true;
  h.resume();
  raw->running = false;
  g_wait = prevWait;
  RoutineId id = raw->id;
  if (h.done()) {
    auto err = h.promise().error;
    raw->dead = true;
    if (err) std::rethrow_exception(err);
  }
  return id;
}

void Engine::stopRoutine(RoutineId id) {
  for (auto& e : routines_) {
    if (e->id == id) e->dead = true;
  }
}

void Engine::stopRoutinesOf(const Component* owner) {
  for (auto& e : routines_) {
    if (e->ownerRaw == owner && !e->isInvoke) e->dead = true;
  }
}

void Engine::invoke(Component* owner, const std::string& method, float delay) {
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutineId_++;
  e->owner = Ref<Component>(owner);
  e->ownerRaw = owner;
  e->isInvoke = true;
  e->method = method;
  e->invokeAt = clock_.time + delay;
  e->wait.frame = clock_.frame;
  routines_.push_back(std::move(e));
}

void Engine::cancelInvokes(const Component* owner) {
  for (auto& e : routines_) {
    if (e->ownerRaw == owner && e->isInvoke) e->dead = true;
  }
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (auto& e : routines_) {
    if (!e->dead) ++n;
  }
  return n;
}

void Engine::resumeRoutines(WaitKind phase) {
  constexpr double kEps = 1e-6;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->dead) continue;
    Component* owner = e->owner.get();
    if (!owner) {
      e->dead = true;
      continue;
    }
    if (e->isInvoke) {
      if (phase == WaitKind::EndOfFrame) continue;
      if (clock_.time + kEps >= e->invokeAt && clock_.frame > e->wait.frame) {
        e->dead = true;
        owner->callMethod(e->method);
      }
      continue;
    }
    if (!owner->gameObject().activeInHierarchy() || owner->gameObject().destroyRequested()) {
      e->dead = true;
      continue;
    }
    const RoutineWait& w = e->wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::EndOfFrame:
        ready = phase == WaitKind::EndOfFrame && clock_.frame >= w.frame;
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = phase != WaitKind::EndOfFrame && clock_.frame > w.frame;
        break;
      case WaitKind::GameSeconds:
        ready = phase != WaitKind::EndOfFrame && clock_.frame > w.frame && clock_.time + kEps >= w.until;
        break;
      case WaitKind::RealSeconds:
        ready = phase != WaitKind::EndOfFrame && clock_.frame > w.frame && clock_.realTime + kEps >= w.until;
        break;
    }
    if (!ready) continue;
    std::coroutine_handle<> point = e->wait.resumePoint ? e->wait.resumePoint : std::coroutine_handle<>(e->top);
    RoutineWait* prevWait = g_wait;
    g_wait = &e->wait;
    e->wait.kind = WaitKind::None;
    e->wait.resumePoint = {};
    e->running = true;
    point.resume();
    e->running = false;
    g_wait = prevWait;
    if (e->top.done()) {
      e->dead = true;
      if (auto err = e->top.promise().error) std::rethrow_exception(err);
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; }),
                  routines_.end());
}

// ---------------------------------------------------------------- frame

void Engine::runStarts() {
  for (Scene* s : scenes()) {
    std::vector<GameObject*> snapshot = s->objects();
    for (GameObject* g : snapshot) {
      if (!g->alive() || !g->built_ || g->destroyRequested() || !g->activeInHierarchy()) continue;
      for (size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (c->started_ || !c->enabled_ || !c->awoken_) continue;
        c->started_ = true;
        c->start();
        if (!g->alive()) break;
      }
    }
  }
}

void Engine::runUpdates(bool late) {
  for (Scene* s : scenes()) {
    std::vector<GameObject*> snapshot = s->objects();
    for (GameObject* g : snapshot) {
      if (!g->alive() || !g->built_ || g->destroyRequested() || !g->activeInHierarchy()) continue;
      for (size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (!c->started_ || !c->enabled_) continue;
        if (late) {
          c->lateUpdate();
        } else {
          c->update();
        }
        if (!g->alive() || !g->activeInHierarchy()) break;
      }
    }
  }
}

void Engine::step() {
  g_current = this;
  float dt = cfg_.fixedDt;
  static thread_local auto last = std::chrono::steady_clock::now();
  if (dt <= 0) {
    auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
  clock_.advance(dt);
  input_.beginFrame();
  ui_->update();
  runStarts();
  runUpdates(false);
  tweens_->update(clock_.delta);
  resumeRoutines(WaitKind::NextFrame);
  runUpdates(true);
  if (renderer_->backend() != Renderer::Backend::Null) renderer_->drawFrame(scenes());
  resumeRoutines(WaitKind::EndOfFrame);
  input_.endFrame();
  for (auto& d : delayedDestroys_) {
    if (GameObject* g = d.target.get(); g && clock_.time + 1e-6 >= d.at) {
      g->scene()->destroy(g);
      d.target.reset();
    }
  }
  delayedDestroys_.erase(
      std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [](const Delayed& d) { return !d.target; }),
      delayedDestroys_.end());
  for (Scene* s : scenes()) s->flushDestroyed();
  applyPendingLoad();
}

void Engine::setApplicationPaused(bool paused) {
  for (Scene* s : scenes()) {
    std::vector<GameObject*> snapshot = s->objects();
    for (GameObject* g : snapshot) {
      if (!g->alive() || !g->activeInHierarchy()) continue;
      for (size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (c->enabled_ && c->awoken_) c->onApplicationPause(paused);
      }
    }
  }
  // A phone may end a backgrounded app without another word: the save goes to disk now.
  if (paused && prefs_) prefs_->flush();
}

// ---------------------------------------------------------------- facades

static Engine& eng() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

float Time::deltaTime() { return eng().clock().delta; }
float Time::unscaledDeltaTime() { return eng().clock().unscaledDelta; }
double Time::time() { return eng().clock().time; }
double Time::realtimeSinceStartup() { return eng().clock().realTime; }
double Time::timeSinceLevelLoad() { return eng().clock().time - eng().clock().levelLoadTime; }
float Time::timeScale() { return eng().clock().scale; }
void Time::setTimeScale(float s) { eng().clock().scale = s < 0 ? 0 : s; }
int Time::targetFrameRate() { return eng().clock().targetFps; }
void Time::setTargetFrameRate(int fps) { eng().clock().targetFps = fps; }
uint64_t Time::frameCount() { return eng().clock().frame; }

int Input::touchCount() {
  int n = static_cast<int>(eng().input().touches().size());
  return eng().multiTouch ? n : std::min(n, 1);
}
Touch Input::getTouch(int i) {
  const auto& t = eng().input().touches();
  if (i < 0 || i >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(i)];
}
bool Input::getMouseButton(int b) { return eng().input().mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return eng().input().mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return eng().input().mouseButtonUp(b); }
Vec3 Input::mousePosition() {
  Vec2 p = eng().input().mousePosition();
  return {p.x, p.y, 0};
}
float Input::getAxis(const std::string& axis) {
  if (axis == "Mouse X") {
    float h = static_cast<float>(eng().screenHeight());
    return eng().input().mouseDeltaX() * 0.1f * (h > 0 ? 480.0f / h : 1.0f);
  }
  return 0;
}
bool Input::getKey(const std::string& key) { return eng().input().keyHeld(key); }
bool Input::getKeyDown(const std::string& key) { return eng().input().keyWentDown(key); }
bool Input::getKeyUp(const std::string& key) { return eng().input().keyWentUp(key); }
bool Input::anyPointerDown() { return eng().input().anyPointerDown(); }
void Input::setMultiTouchEnabled(bool on) { eng().multiTouch = on; }

int Screen::width() { return eng().screenWidth(); }
int Screen::height() { return eng().screenHeight(); }
void Screen::setSleepTimeout(int mode) {
  if (mode != 0) SDL_DisableScreenSaver();
}

// ---------------------------------------------------------------- built-in components

void registerEngineComponents() {
  auto& r = TypeRegistry::instance();
  r.add<BoxCollider>("BoxCollider");
  r.add<Camera>("Camera");
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<Label>("Label");
  r.add<AudioSource>("AudioSource");
  r.add<Button>("Button");
  r.add<ProgressBar>("ProgressBar");
  r.add<ScrollBar>("ScrollBar");
  r.add<DragScroll>("DragScroll");
  r.add<TweenPosition>("TweenPosition");
  r.add<TweenScale>("TweenScale");
}

}  // namespace engine
