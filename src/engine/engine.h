#pragma once
// The engine: owns the scenes, the clock, input, the store, assets, audio, rendering and the
// routine scheduler, and runs the frame in a fixed order:
//   input -> start (new components) -> update -> tweens -> routines -> lateUpdate -> draw
//   -> end-of-frame routines -> deferred destroys -> pending scene load.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset_types.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class Assets;
class AudioSystem;
class Renderer;
struct PictureBatch;
class TweenSystem;
class Localization;
class RandomGen;
class SceneLoader;
class UISystem;
class Camera;
class BoxCollider;

struct EngineConfig {
  std::string assetsDir = "assets";
  bool headless = true;    // no window; draws only when `offscreen` is set
  bool offscreen = false;  // headless software rendering (for screenshots)
  float fixedDt = 0.02f;   // seconds per frame; 0 = real time
  uint64_t seed = 1;
  std::string prefsPath = ":memory:";  // ":memory:" or a file path
  int width = 854, height = 480;       // window or offscreen size in pixels
  bool audio = false;                  // real audio output
  bool vsync = true;
  // A scene asked for with loadScene is read, built and given its pictures over the frames that
  // follow, a few milliseconds in each, while the scene before it keeps playing; it takes over
  // at the end of the frame in which it is ready. Off, it takes over at the end of the frame
  // that asked for it, as a replay needs.
  bool backgroundLoads = false;
  float loadBudgetMs = 6;                      // main-thread work a background load may do in one frame
  size_t spriteCacheBytes = size_t{48} << 20;  // rasterised pictures kept, least recently drawn go first
  // The scene about to be loaded first: its files are read while the window opens.
  std::string firstScene;
  // The game's own start: a missing text table or a language without a readable face is refused
  // (tests that bring a folder of their own leave it off).
  bool strictAssets = false;
  // Files that come later (a browser's language packs); unset, every file is there.
  LateFiles lateFiles;
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  const EngineConfig& config() const { return cfg_; }
  // Tells engines apart across a process's life (a new one may reuse a freed one's address).
  uint64_t serial() const { return serial_; }

  // Replaces the active scene at once (boot, tests). Throws LoadError for a refused scene.
  void loadSceneNow(const std::string& name);
  void requestSceneLoad(const std::string& name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  bool loading() const { return pending_ != nullptr; }
  // A scene on its way in, or one just in whose later pictures are still being uploaded.
  bool loadInProgress() const { return pending_ != nullptr || laterPictures_ != nullptr; }

  void step();  // one frame: update and draw (the caller presents)

  Scene* activeScene() const { return active_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }
  const std::vector<Scene*>& scenes() const { return sceneList_; }  // persistent first, then active
  // The scenes activated on the way to the active one, oldest first, the active one last.
  const std::vector<std::string>& wayTaken() const { return way_; }
  void dontDestroyOnLoad(GameObject* g);
  // Finishes an object the loader built at run time: awake / onEnable down its tree.
  void activateBuilt(GameObject* g);
  void destroyLater(GameObject* g, float delay);
  // Colliders and cameras register themselves while enabled.
  std::vector<BoxCollider*>& colliders() { return colliders_; }
  std::vector<Camera*>& cameras() { return cameras_; }

  InputState& input() { return input_; }
  Clock& clock() { return clock_; }
  PrefsStore& prefs() { return *prefs_; }
  // How the save file opened (recovered from a damaged file or not).
  const SaveOpening& saveOpening() const { return saveOpening_; }
  Assets& assets() { return *assets_; }
  AudioSystem& audio() { return *audio_; }
  Renderer& renderer() { return *renderer_; }
  TweenSystem& tweens() { return *tweens_; }
  Localization& i18n() { return *i18n_; }
  RandomGen& random() { return *random_; }
  SceneLoader& loader() { return *loader_; }
  UISystem& ui() { return *ui_; }

  // Routines.
  RoutineId startRoutine(Component* owner, Routine r);
  void stopRoutine(RoutineId id);
  void stopRoutinesOf(const Component* owner);
  void invoke(Component* owner, const std::string& method, float delay);
  void cancelInvokes(const Component* owner);
  size_t routineCount() const;
  // Whether a routine of a component on `root` or below it is still under way (a station at
  // work, a delay not yet over).
  bool routinesUnder(const GameObject* root) const;

  // Application.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void setApplicationPaused(bool paused);  // background / foreground notice to every component
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void setScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }
  bool multiTouch = true;
  // The platform's safe-area insets, in output pixels (Screen::setSafeAreaInsets).
  const SafeArea& safeAreaInsets() const { return safeInsets_; }
  void setSafeAreaInsets(SafeArea s) { safeInsets_ = s; }

  // Called for every component on scene activation, used by tests to count lifecycle calls.
  std::function<void(const std::string&)> log;

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  void boot();
  void release();
  void activateScene(std::unique_ptr<Scene> s);
  void wakeObjects(const std::vector<GameObject*>& objects);
  void runStarts();
  void startObject(GameObject* g);
  void runUpdates(bool late);
  void resumeRoutines(WaitKind phase);
  void applyPendingLoad();
  struct PendingLoad;
  std::unique_ptr<PendingLoad> beginLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);
  bool advanceLoad(PendingLoad& load, bool wait, bool firstPicturesOnly = false);

  EngineConfig cfg_;
  uint64_t serial_;
  Clock clock_;
  InputState input_;
  std::unique_ptr<PrefsStore> prefs_;
  SaveOpening saveOpening_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Localization> i18n_;
  std::unique_ptr<RandomGen> random_;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Scene*> sceneList_;
  std::vector<std::string> way_;
  std::vector<Component*> updating_;  // this frame's update list, reused
  std::unique_ptr<PendingLoad> pending_;
  std::unique_ptr<PendingLoad> prefetched_;  // the first scene, read ahead
  // Pictures of the scene for later (inactive parts, templates), uploaded between frames.
  std::shared_ptr<PictureBatch> laterPictures_;
  bool quitRequested_ = false;
  int screenW_ = 854, screenH_ = 480;
  SafeArea safeInsets_;

  std::vector<BoxCollider*> colliders_;
  std::vector<Camera*> cameras_;
  struct Delayed {
    Ref<GameObject> target;
    double at;
  };
  std::vector<Delayed> delayedDestroys_;
  // Kept by value in a deque: a routine that starts another while it runs keeps its own entry
  // (and the wait slot the scheduler points at) where it is.
  struct RoutineEntry {
    RoutineId id = 0;
    Routine::Handle top;
    // Valid while the entry is live: a component is only freed after its routines and delayed
    // calls have been stopped (end-of-frame destroys), so no handle is needed to check it.
    Component* owner = nullptr;
    RoutineWait wait;
    bool dead = false;
    bool running = false;
    // A delayed call by method name instead of a coroutine.
    bool isInvoke = false;
    std::string method;
    double invokeAt = 0;

    RoutineEntry() = default;
    RoutineEntry(const RoutineEntry&) = delete;
    RoutineEntry(RoutineEntry&& o) noexcept { *this = std::move(o); }
    RoutineEntry& operator=(RoutineEntry&& o) noexcept {
      if (this == &o) return *this;
      if (top) top.destroy();
      id = o.id;
      top = std::exchange(o.top, {});
      owner = o.owner;
      wait = o.wait;
      dead = o.dead;
      running = o.running;
      isInvoke = o.isInvoke;
      method = std::move(o.method);
      invokeAt = o.invokeAt;
      return *this;
    }
    ~RoutineEntry() {
      if (top) top.destroy();
    }
  };
  std::deque<RoutineEntry> routines_;
  bool endOfFrameWaits_ = false;  // some routine may be waiting for the end of the frame
  RoutineId nextRoutineId_ = 1;
};

}  // namespace engine
