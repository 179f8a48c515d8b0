/*
 * Runs the engine's whole life: start-up and teardown, scene loading and takeover, the routine
 * scheduler, the frame step, and the static facades that game code calls. The constructor boots
 * the subsystems, a scene is brought in, and the caller then runs step() once a frame. Scene loads
 * go through beginLoad and advanceLoad and end in activateScene, which swaps the active scene and
 * wakes its objects. The facades and the routine clock reach the engine through g_current, while
 * g_wait points at the wait slot of the routine being resumed. Lists that component code may
 * change are copied, indexed or searched afresh, and removals are left to the end of a pass or
 * frame.
 */
#include "engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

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
#include "engine/workers.h"

namespace engine {

namespace {
// Set by the constructor, destructor, step and loadSceneNow, so with two engines alive the facades
// follow the one that stepped last.
Engine* g_current = nullptr;
uint64_t g_serials = 0;
// Null outside a routine. Code that resumes a routine saves the old value and puts it back,
// because one routine may start another.
RoutineWait* g_wait = nullptr;
}  // namespace

RoutineWait* currentRoutineWait() { return g_wait; }
// With no engine these three give 0, where the facades further down throw.
double routineGameTime() { return g_current ? g_current->clock().time : 0; }
double routineRealTime() { return g_current ? g_current->clock().realTime : 0; }
uint64_t routineFrame() { return g_current ? g_current->clock().frame : 0; }

Engine* Engine::current() { return g_current; }

// Serials start at 1. g_current is set before boot so that code run during start-up finds this
// engine. A constructor that throws gets no destructor call, hence the release() by hand in the
// handler.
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
    // A driver named in the environment wins over the dummy one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "dummy");
  }
  // Touches also arrive as mouse events, so code that reads the mouse works on a touch screen.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Uint32 flags = SDL_INIT_EVENTS;
  // A plain headless run needs events but no video; drawing offscreen does need it.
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
  // Has to exist before the prefetch below, since beginLoad works through assets_.
  assets_ = std::make_unique<Assets>(cfg_.assetsDir);
  assets_->setLateFiles(cfg_.lateFiles);
  // Its files are read and parsed on the loader threads while SDL opens the window.
  if (!cfg_.firstScene.empty()) prefetched_ = beginLoad(cfg_.firstScene, nullptr);
  audio_ = std::make_unique<AudioSystem>(cfg_.audio);
  // Null unless a window or offscreen drawing is asked for. `offscreen` counts just in a headless
  // run: with headless off the backend is Window whatever it says.
  Renderer::Backend backend = Renderer::Backend::Null;
  if (!cfg_.headless) backend = Renderer::Backend::Window;
  if (cfg_.headless && cfg_.offscreen) backend = Renderer::Backend::Offscreen;
  renderer_ = std::make_unique<Renderer>(backend, cfg_.width, cfg_.height, cfg_.vsync);
  renderer_->assets = assets_.get();
  renderer_->setSpriteCacheBudget(cfg_.spriteCacheBytes);
  // A replay draws the same pixels on any machine: a frame waits for a picture it needs.
  renderer_->setWaitForPictures(cfg_.fixedDt > 0);
  // The renderer's game size wins over the configured one; the config fills in when the renderer
  // reports no size.
  screenW_ = renderer_->gameWidth() > 0 ? renderer_->gameWidth() : cfg_.width;
  screenH_ = renderer_->gameHeight() > 0 ? renderer_->gameHeight() : cfg_.height;
  tweens_ = std::make_unique<TweenSystem>();
  i18n_ = std::make_unique<Localization>();
  std::string csv;
  // The full path serves the messages; the read itself takes the path relative to the asset root.
  const std::string table = assets_->root() + "/i18n/texts.csv";
  if (assets_->readFile("i18n/texts.csv", csv)) {
    i18n_->loadCsv(csv, table, cfg_.strictAssets);
  } else if (cfg_.strictAssets) {
    throw LoadError(table, 0, "", "the text table is missing");
  }
  if (cfg_.strictAssets) assets_->checkFonts(Localization::languageCodes());
  loader_ = std::make_unique<SceneLoader>(*assets_);
  ui_ = std::make_unique<UISystem>();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  active_ = std::make_unique<Scene>("");
  // Raw pointers, persistent scene first. The list must be rebuilt whenever active_ is replaced,
  // as activateScene does.
  sceneList_ = {persistent_.get(), active_.get()};
}

Engine::~Engine() {
  // Made current again so that components torn down in release() reach this engine through the
  // facades. Another engine still alive becomes current at its next step.
  g_current = this;
  release();
  if (g_current == this) g_current = nullptr;
}

// Also runs after a boot that stopped half way, so a member may still be null here. The order
// matters: loads go before the assets they read, routines before the components they point to,
// sceneList_ before the scenes it points into, and SDL after the renderer and audio.
void Engine::release() {
  // Loads under way first: their work on the loader threads reads the asset folder.
  pending_.reset();
  prefetched_.reset();
  laterPictures_.reset();
  // Destroying an entry destroys its coroutine frame and the locals in it, while the objects those
  // may refer to still exist.
  routines_.clear();
  if (tweens_) tweens_->clear();
  sceneList_.clear();
  active_.reset();
  persistent_.reset();
  loader_.reset();
  renderer_.reset();
  audio_.reset();
  // After the scenes, so that values written while they were torn down reach the disk too.
  if (prefs_) prefs_->flush();
  prefs_.reset();
  assets_.reset();
  SDL_Quit();
}

// ---------------------------------------------------------------- scenes

void Engine::activateBuilt(GameObject* root) {
  // The tree is gathered, parents before children, and marked built before the first awake runs.
  // An awake that adds or moves children therefore can't disturb the walk.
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
  // The pointers must stay valid for the whole pass, even if an awake destroys an object further
  // on; the checks here then skip it.
  for (GameObject* g : objects) {
    if (!g->alive() || !g->activeInHierarchy() || g->destroyRequested()) continue;
    // A copy, because awake may add components and move the object's own list. Components added
    // that way are not visited by this loop.
    std::vector<Component*> comps;
    for (auto& c : g->components()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!c->alive()) continue;
      if (!c->awoken_) {
        // Marked before the call, so a nested wake of the same object can't run awake twice.
        c->markAwoken();
        c->awake();
      }
      // Asked again because the awake just run may have deactivated the object.
      if (g->activeInHierarchy()) c->notifyEnabledState();
    }
  }
}

// Tears down the old scene before the new one takes its place. The way, scene list and level time
// are set before any awake runs, so that code already sees the new scene as active and a level
// time of 0.
void Engine::activateScene(std::unique_ptr<Scene> s) {
  Engine* prev = g_current;
  g_current = this;
  if (active_) active_->destroyAll();
  active_ = std::move(s);
  // The way the player took: a return to a scene already on it drops what came after (so
  // going back and forth between two screens never grows it); a reload changes nothing.
  auto seen = std::find(way_.begin(), way_.end(), active_->name());
  if (seen != way_.end()) {
    // With A, B, C on the way, entering A leaves just A and entering B leaves A, B. Entering C
    // again erases an empty range.
    way_.erase(seen + 1, way_.end());
  } else {
    way_.push_back(active_->name());
  }
  sceneList_ = {persistent_.get(), active_.get()};
  clock_.levelLoadTime = clock_.time;
  // Objects created by an awake join the scene's own list but not this copy.
  std::vector<GameObject*> snapshot = active_->objects();
  for (GameObject* g : snapshot) g->built_ = true;
  wakeObjects(snapshot);
  g_current = prev ? prev : this;
}

// A scene on its way in: files read ahead on the loader threads, objects built a step at a time,
// pictures decoded on the threads and uploaded.
struct Engine::PendingLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> op;  // null for loadScene
  // Shared with the loader threads, which fill it under its mutex.
  std::shared_ptr<Prefetch> prefetch = std::make_shared<Prefetch>();
  JobGroup jobs;
  // The build, the staged scene and the pictures are null until their stage is reached;
  // advanceLoad tells from them where to go on.
  std::unique_ptr<SceneBuild> build;
  std::unique_ptr<Scene> staged;
  std::shared_ptr<PictureBatch> pictures;
  bool ready = false;
  void progress(float p) {
    if (op) op->progress_ = p;
  }
};

std::unique_ptr<Engine::PendingLoad> Engine::beginLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
  // Starts the reading and returns; nothing is built until advanceLoad is called.
  // prepareForLoaders must come before the jobs that use the assets on other threads. Dropping the
  // returned load abandons it.
  auto load = std::make_unique<PendingLoad>();
  load->name = name;
  load->op = std::move(op);
  assets_->prepareForLoaders();
  prefetchScene(*assets_, name, load->jobs, load->prefetch);
  return load;
}

// One frame's share of the work (all of it when `wait`); true once the scene is ready.
bool Engine::advanceLoad(PendingLoad& load, bool wait, bool firstPicturesOnly) {
  using clock = std::chrono::steady_clock;

  // One deadline covers all stages of this call: 6 ms gives 6000 microseconds. With `wait` it lies
  // at the end of time, so no stage runs out. A false return keeps the finished stages, and the
  // next call resumes after them.
  const auto until = wait ? clock::time_point::max()
                          : clock::now() + std::chrono::microseconds(static_cast<int>(cfg_.loadBudgetMs * 1000));
  if (!load.build) {
    if (wait) load.jobs.wait();
    if (!load.jobs.done()) return false;
    {
      // Sprites read ahead are handed to the assets on this thread, before the build begins, so
      // that it can use them.
      std::lock_guard<std::mutex> lock(load.prefetch->mutex);
      for (auto& [n, sprite] : load.prefetch->read) assets_->adoptSprite(n, std::move(sprite));
      load.prefetch->read.clear();
    }
    load.build = loader_->begin(load.name);  // a scene that does not exist is refused here
    load.progress(0.2f);
  }
  if (!load.staged) {
    if (!load.build->step(until)) return false;
    load.staged = load.build->take();
    load.progress(0.5f);
  }
  if (!load.pictures) {
    std::vector<const GameObject*> templates;
    // Prefabs can share a prototype, so each is listed once. Templates are not objects of the
    // staged scene, yet their pictures should be there when copies are made.
    for (const Prefab& p : load.build->templates()) {
      if (p->prototype && std::find(templates.begin(), templates.end(), p->prototype) == templates.end()) {
        templates.push_back(p->prototype);
      }
    }
    load.pictures = renderer_->preparePictures({load.staged.get(), persistent_.get()}, templates);
  }
  if (!renderer_->uploadPictures(*load.pictures, until, wait, firstPicturesOnly)) return false;
  load.progress(0.9f);
  return true;
}

// Destroys the active scene on the spot, so it must not be called from a component or routine
// inside step(), whose loops still hold that scene's pointers. A prefetched load is used when its
// name matches and dropped otherwise. If the load is refused, the throw comes before activateScene
// and the current scene stays.
void Engine::loadSceneNow(const std::string& name) {
  g_current = this;
  std::unique_ptr<PendingLoad> load = std::move(prefetched_);
  if (!load || load->name != name) load = beginLoad(name, nullptr);
  // Only what shows at once holds the first frame back; the rest comes in between frames.
  advanceLoad(*load, true, true);
  laterPictures_ = load->pictures;
  activateScene(std::move(load->staged));
  renderer_->sceneStarted(load->pictures.get());
}

// A second request replaces the first: the last scene asked for in a frame is the one that comes
// in.
void Engine::requestSceneLoad(const std::string& name) { pending_ = beginLoad(name, nullptr); }

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
  // The caller and the load share the operation. Clearing allowSceneActivation holds a ready scene
  // back until it is set again. With backgroundLoads off the load finishes inside this call, so a
  // refused scene throws at the caller rather than at the end of the frame.
  auto op = std::make_shared<AsyncOperation>();
  op->allowSceneActivation = true;
  pending_ = beginLoad(name, op);
  // A replay reads the scene now, as it always did; the game gets on with its frames.
  if (!cfg_.backgroundLoads) {
    try {
      pending_->ready = advanceLoad(*pending_, true);
    } catch (...) {
      pending_.reset();
      throw;
    }
  }
  return op;
}

// Comes last in step(), when no update, start or routine loop is holding pointers into the old
// scene. A load that isn't ready gets one budgeted share per frame, or all of it when
// backgroundLoads is off.
void Engine::applyPendingLoad() {
  if (!pending_) return;
  if (!pending_->ready) {
    try {
      pending_->ready = advanceLoad(*pending_, !cfg_.backgroundLoads);
    } catch (...) {
      pending_.reset();  // refused once, not again every frame
      throw;
    }
  }
  if (!pending_->ready || (pending_->op && !pending_->op->allowSceneActivation)) return;
  // Taken out of pending_ before activation, so that an awake which asks for yet another scene
  // fills an empty slot and its request survives.
  std::unique_ptr<PendingLoad> load = std::move(pending_);
  laterPictures_.reset();
  activateScene(std::move(load->staged));  // a refused scene threw above: nothing of it runs
  renderer_->sceneStarted(load->pictures.get());
  // Set after the new scene's awakes, so whoever polls the operation sees done_ with the scene in
  // place.
  if (load->op) load->op->done_ = true;
}

void Engine::dontDestroyOnLoad(GameObject* g) {
  // The whole tree moves, not just g: called on a child, this climbs to the topmost parent first,
  // since a tree split over two scenes would lose half of itself at the next load.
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

// The delay runs on game time, and step() carries the destroy out. The Ref lets the object die
// earlier by other means.
void Engine::destroyLater(GameObject* g, float delay) {
  delayedDestroys_.push_back({Ref<GameObject>(g), clock_.time + delay});
}

// ---------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Component* owner, Routine r) {
  // The entry takes over the coroutine and destroys it in its own destructor. The routine runs at
  // once, inside this call, up to its first wait. An empty routine gives 0, which no real id
  // equals as they start at 1. The owner must not be null.
  Routine::Handle h = r.release();
  if (!h) return 0;
  RoutineEntry& e = routines_.emplace_back();
  e.id = nextRoutineId_++;
  e.top = h;
  e.owner = owner;
  owner->hadRoutines_ = true;
  RoutineWait* prevWait = g_wait;
  g_wait = &e.wait;
  e.wait.kind = WaitKind::None;
  // Keeps resumeRoutines from erasing entries while this one is on the call stack.
  e.running = true;
  h.resume();
  e.running = false;
  g_wait = prevWait;
  // Without the flag the end-of-frame pass would return early and leave this routine waiting.
  if (e.wait.kind == WaitKind::EndOfFrame) endOfFrameWaits_ = true;
  RoutineId id = e.id;
  // Started on an object already on its way out: it ran to its first wait, and no further.
  if (owner->gameObject().destroyRequested()) e.dead = true;
  if (h.done()) {
    auto err = h.promise().error;
    e.dead = true;
    // Marked dead first, so an error reaches the caller once and the entry goes in a later
    // clean-up.
    if (err) std::rethrow_exception(err);
  }
  return id;
}

// Just marks the entry; resumeRoutines erases it later. That lets a routine stop itself while its
// frame is still executing. An unknown id matches nothing.
void Engine::stopRoutine(RoutineId id) {
  for (auto& e : routines_) {
    if (e.id == id) e.dead = true;
  }
}

void Engine::stopRoutinesOf(const Component* owner) {
  // hadRoutines_ spares the scan for components that have started nothing. Delayed calls are left
  // alone here; cancelInvokes handles those.
  if (!owner->hadRoutines_) return;
  for (auto& e : routines_) {
    if (e.owner == owner && !e.isInvoke) e.dead = true;
  }
}

// Recording the current frame keeps a zero delay from firing at once: invoked in frame 10, the
// method runs in frame 11 at the earliest. With 0.5 at time 2.0 it is due at 2.5.
void Engine::invoke(Component* owner, const std::string& method, float delay) {
  RoutineEntry& e = routines_.emplace_back();
  e.id = nextRoutineId_++;
  e.owner = owner;
  owner->hadRoutines_ = true;
  e.isInvoke = true;
  e.method = method;
  e.invokeAt = clock_.time + delay;
  e.wait.frame = clock_.frame;
}

void Engine::cancelInvokes(const Component* owner) {
  if (!owner->hadRoutines_) return;
  for (auto& e : routines_) {
    if (e.owner == owner && e.isInvoke) e.dead = true;
  }
}

// Delayed calls count too; stopped entries not yet erased don't.
size_t Engine::routineCount() const {
  size_t n = 0;
  for (auto& e : routines_) {
    if (!e.dead) ++n;
  }
  return n;
}

// Climbs from each live entry's owner to the top, so the cost grows with entries times depth.
// Delayed calls count as well.
bool Engine::routinesUnder(const GameObject* root) const {
  for (const auto& e : routines_) {
    if (e.dead || !e.owner) continue;
    for (const GameObject* g = &e.owner->gameObject(); g; g = g->transform().parentObject()) {
      if (g == root) return true;
    }
  }
  return false;
}

void Engine::resumeRoutines(WaitKind phase) {
  // Slack for rounding: fifty steps of 0.02f add up to about 0.99999998, and a one-second wait
  // should still end on that frame, not the next.
  constexpr double kEps = 1e-6;
  // The end-of-frame pass has work only when a routine waits for it.
  if (phase == WaitKind::EndOfFrame && !endOfFrameWaits_) return;
  endOfFrameWaits_ = false;  // counted again below; startRoutine adds the routines started meanwhile
  bool endWaits = false;
  bool anyDead = false;
  // Fixed up front: routines started during the pass are appended and have already run to their
  // first wait, so they are not looked at again here.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = &routines_[i];
    if (e->dead) {
      anyDead = true;
      continue;
    }
    Component* owner = e->owner;
    if (e->isInvoke) {
      if (phase == WaitKind::EndOfFrame) continue;
      if (clock_.time + kEps >= e->invokeAt && clock_.frame > e->wait.frame) {
        // Dead before the call, so a method that throws isn't called again, and one that invokes
        // itself gets a fresh entry.
        e->dead = true;
        anyDead = true;
        owner->callMethod(e->method);
      }
      continue;
    }
    // A routine whose object was deactivated or destroyed was stopped right then.
    const RoutineWait& w = e->wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::EndOfFrame:
        ready = phase == WaitKind::EndOfFrame && clock_.frame >= w.frame;
        break;
      // None means the routine suspended without naming a wait, and it is treated like a wait for
      // the next frame.
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = phase != WaitKind::EndOfFrame && clock_.frame > w.frame;
        break;
      case WaitKind::GameSeconds:
        ready = phase != WaitKind::EndOfFrame && clock_.frame > w.frame && clock_.time + kEps >= w.until;
        break;
      // Measured on realTime, so the game's time scale doesn't stretch this wait.
      case WaitKind::RealSeconds:
        ready = phase != WaitKind::EndOfFrame && clock_.frame > w.frame && clock_.realTime + kEps >= w.until;
        break;
    }
    if (ready) {
      // The wait can name its own point to go on from; whether the routine has finished is still
      // judged by `top`.
      std::coroutine_handle<> point = e->wait.resumePoint ? e->wait.resumePoint : std::coroutine_handle<>(e->top);
      RoutineWait* prevWait = g_wait;
      g_wait = &e->wait;
      // Cleared before resuming, so whatever the slot holds afterwards was set by this run.
      e->wait.kind = WaitKind::None;
      e->wait.resumePoint = {};
      e->running = true;
      point.resume();
      e = &routines_[i];
      e->running = false;
      g_wait = prevWait;
      if (e->top.done()) {
        e->dead = true;
        anyDead = true;
        if (auto err = e->top.promise().error) std::rethrow_exception(err);
        continue;
      }
    }
    if (e->wait.kind == WaitKind::EndOfFrame) endWaits = true;
  }
  endOfFrameWaits_ = endOfFrameWaits_ || endWaits;
  if (!anyDead) return;
  for (auto& e : routines_) {
    if (e.running) return;  // only ever from inside a routine: leave the list as it is
  }
  // Erasing destroys coroutine frames, which is why a running entry anywhere puts it off. Dead
  // entries left behind are noticed again by the next pass that goes through the list.
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

// ---------------------------------------------------------------- frame

// Objects with components to start, in scene order: those in the scene when the pass began,
// including any that a start earlier in the pass woke; objects made during the pass wait for
// the next frame.
void Engine::runStarts() {
  for (Scene* s : sceneList_) {
    if (s->startQueue_.empty()) continue;
    // The highest order number present as the pass begins. Anything numbered above it was made
    // during the pass.
    const uint64_t newest = s->order_.empty() ? 0 : s->order_.back()->order_;
    uint64_t passed = 0;
    while (true) {
      // A start may change the queue, so the place is kept as an order number and looked up afresh
      // each time. This needs a queue sorted by order_ with numbers above 0. With 3, 7, 9 queued,
      // `passed` goes 0, 3, 7, 9; an object made on the way and numbered 10 ends the loop. One
      // woken behind `passed` waits for the next frame.
      const auto& q = s->startQueue_;
      auto it =
          std::upper_bound(q.begin(), q.end(), passed, [](uint64_t v, const GameObject* g) { return v < g->order_; });
      if (it == q.end() || (*it)->order_ > newest) break;
      GameObject* g = *it;
      passed = g->order_;
      startObject(g);
    }
  }
}

void Engine::startObject(GameObject* g) {
  // An object refused here is simply passed over, since runStarts has already moved `passed`
  // beyond it.
  if (!g->alive() || !g->built_ || g->destroyRequested() || !g->activeInHierarchy()) return;
  // By index, with the size read each round, because start() may add components; those are reached
  // too if already awake and enabled.
  for (size_t i = 0; i < g->components().size(); ++i) {
    Component* c = g->components()[i].get();
    if (c->started_ || !c->enabled_ || !c->awoken_) continue;
    // Set before the call so that start() can't run twice, even if it throws.
    c->started_ = true;
    c->start();
    if (!g->alive()) return;
  }
  for (const auto& c : g->components()) {
    if (c->awoken_ && !c->started_ && (c->hooks_ & kHookAll)) return;  // disabled for now: still waiting
  }
  // Reached when no awake component with hooks still waits for its start; otherwise the object
  // stays queued and is tried again each frame.
  g->scene()->started(g);
}

// Only components whose type has the call, in scene order; a component that deactivates its own
// object ends that object's turn.
void Engine::runUpdates(bool late) {
  for (Scene* s : sceneList_) {
    // A copy, because an update may enable, add or remove updaters. Components must not be freed
    // during the pass; step() flushes destroyed objects later.
    updating_.assign(late ? s->lateUpdaters_.begin() : s->updaters_.begin(),
                     late ? s->lateUpdaters_.end() : s->updaters_.end());
    GameObject* current = nullptr;
    bool skip = false;
    for (Component* c : updating_) {
      GameObject* g = c->owner_;
      // The object is checked once for a run of its components and again after each call, so
      // neighbours of the same object share the result.
      if (g != current) {
        current = g;
        skip = !g->alive() || !g->built_ || g->destroyRequested() || !g->activeInHierarchy();
      }
      if (skip || !c->started_ || !c->enabled_) continue;
      if (late) {
        c->lateUpdate();
      } else {
        c->update();
      }
      if (!g->alive() || !g->activeInHierarchy()) skip = true;
    }
  }
  updating_.clear();
}

void Engine::step() {
  g_current = this;
  float dt = cfg_.fixedDt;
  // Set when step() first gets here on this thread, so the first real-time frame has a dt near
  // zero. Engines stepped on one thread share it.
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
  if (laterPictures_) {
    // Half the load budget, as the game is already playing this scene: 6 ms allows 3000
    // microseconds.
    auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<int>(cfg_.loadBudgetMs * 500));
    if (renderer_->uploadPictures(*laterPictures_, until, false)) laterPictures_.reset();
  }
  if (renderer_->backend() != Renderer::Backend::Null) {
    renderer_->uploadDemanded();
    renderer_->drawFrame(scenes());
  }
  resumeRoutines(WaitKind::EndOfFrame);
  input_.endFrame();
  // Before the flush below, so an object that falls due is gone by the end of this same frame.
  for (auto& d : delayedDestroys_) {
    if (GameObject* g = d.target.get(); g && clock_.time + 1e-6 >= d.at) {
      g->scene()->destroy(g);
      d.target.reset();
    }
  }
  // Clears the entries just carried out, along with those whose object went away earlier.
  delayedDestroys_.erase(
      std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [](const Delayed& d) { return !d.target; }),
      delayedDestroys_.end());
  for (Scene* s : sceneList_) s->flushDestroyed();
  applyPendingLoad();
}

void Engine::setApplicationPaused(bool paused) {
  // Copies the object list because a handler may create or destroy objects. Disabled components
  // and ones not yet awake are not told.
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
  // Every facade that goes through here throws when no engine exists instead of returning a
  // default.
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

float Time::deltaTime() { return eng().clock().delta; }
float Time::unscaledDeltaTime() { return eng().clock().unscaledDelta; }
double Time::time() { return eng().clock().time; }
double Time::realtimeSinceStartup() { return eng().clock().realTime; }
// A scene activated at 12.0 gives 3.5 when the clock reads 15.5.
double Time::timeSinceLevelLoad() { return eng().clock().time - eng().clock().levelLoadTime; }
float Time::timeScale() { return eng().clock().scale; }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::setTimeScale(float s) { eng().clock().scale = s < 0 ? 0 : s; }
int Time::targetFrameRate() { return eng().clock().targetFps; }
void Time::setTargetFrameRate(int fps) { eng().clock().targetFps = fps; }
uint64_t Time::frameCount() { return eng().clock().frame; }

int Input::touchCount() {
  int n = static_cast<int>(eng().input().touches().size());
  // With multi-touch off three fingers count as one. getTouch doesn't apply this cap, so loop up
  // to touchCount.
  return eng().multiTouch ? n : std::min(n, 1);
}
Touch Input::getTouch(int i) {
  const auto& t = eng().input().touches();
  // An index out of range gives a default Touch rather than an error.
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
    // Scaled by screen height, so the same sweep gives the same value at any resolution: 20 pixels
    // at height 480 and 40 pixels at 960 both give 2. Other axis names give 0.
    return eng().input().mouseDeltaX() * 0.1f * (h > 0 ? 480.0f / h : 1.0f);
  }
  return 0;
}
bool Input::getKey(const std::string& key) { return eng().input().keyHeld(key); }
bool Input::getKeyDown(const std::string& key) { return eng().input().keyWentDown(key); }
bool Input::getKeyUp(const std::string& key) { return eng().input().keyWentUp(key); }
bool Input::takeKeyDown(const std::string& key) { return eng().input().takeKeyDown(key); }
bool Input::anyPointerDown() { return eng().input().anyPointerDown(); }
void Input::setMultiTouchEnabled(bool on) { eng().multiTouch = on; }

int Screen::width() { return eng().screenWidth(); }
int Screen::height() { return eng().screenHeight(); }
float Screen::aspect() {
  Engine& e = eng();
  return e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight())
                              : kDesignAspect;
}

// Works before an engine exists, as the setting is stored first. With one running, the renderer
// must change before its new game size is copied into the engine, which keeps its own.
void Screen::setWidestAspect(float aspect) {
  widestAspectSetting() = aspect;
  if (Engine* e = Engine::current()) {
    e->renderer().setWidestAspect(aspect);
    e->setScreenSize(e->renderer().gameWidth(), e->renderer().gameHeight());
  }
}

void Screen::setSafeAreaInsets(SafeArea outputInsets) { eng().setSafeAreaInsets(outputInsets); }

SafeArea Screen::safeArea() {
  Engine& e = eng();
  const SafeArea& out = e.safeAreaInsets();
  const Renderer& r = e.renderer();
  // The letterbox's bars already keep the game area that far from the output's edges.
  float barX = static_cast<float>(r.gameX()), barY = static_cast<float>(r.gameY());
  // A left inset of 60 behind a bar of 40 leaves 20; an inset of 30 is covered by the bar and
  // gives 0. The same bar width serves both sides, so this counts on a centred game area.
  return {std::max(0.0f, out.left - barX), std::max(0.0f, out.top - barY), std::max(0.0f, out.right - barX),
          std::max(0.0f, out.bottom - barY)};
}
void Screen::setSleepTimeout(int mode) {
  // Any mode but 0 keeps the screen awake; 0 changes nothing, so it doesn't undo an earlier call.
  if (mode != 0) SDL_DisableScreenSaver();
}

// ---------------------------------------------------------------- built-in components

void registerEngineComponents() {
  // Runs at each boot, before any scene is read, so a second engine in the process adds the same
  // names again.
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
  r.add<ScreenAnchor>("ScreenAnchor");
  r.add<EdgeMirror>("EdgeMirror");
  r.add<TweenPosition>("TweenPosition");
  r.add<TweenScale>("TweenScale");
}

}  // namespace engine
