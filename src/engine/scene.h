#pragma once
// Scenes own their objects; the scene manager loads scenes by name after the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }

  // A new, active, empty object at the top level (or under `parent`).
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  // Objects in scene order: the order in which they were created (a loaded file creates them
  // depth first, in file order).
  const std::vector<GameObject*>& objects() const { return order_; }
  GameObject* find(std::string_view name) const;  // a name or a path "A/B/C"; active objects only
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // The same objects into `out` (emptied first): a caller that keeps its vector allocates nothing.
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  void appendWithTag(std::string_view tag, std::vector<GameObject*>& out) const;  // keeps what `out` holds
  std::vector<GameObject*> roots() const;

  void destroy(GameObject* g);                // at the end of the frame, with all children
  void flushDestroyed();                      // end of frame
  void destroyAll();                          // scene unload: every object, with onDisable/onDestroy
  void adopt(std::unique_ptr<GameObject> g);  // moves an object (and children) in from another scene
  std::unique_ptr<GameObject> release(GameObject* g);

  // What the engine walks every frame, in scene order (by object, then component): components
  // whose type has an update / a lateUpdate, drawables and cameras. Dead entries go at the end
  // of the frame that destroys them.
  const std::vector<Component*>& updaters() const { return updaters_; }
  const std::vector<Component*>& lateUpdaters() const { return lateUpdaters_; }
  const std::vector<Component*>& drawables() const { return drawables_; }
  const std::vector<Component*>& cameras() const { return cameras_; }
  // Changes whenever drawables or cameras come or go; never the same in two scenes (one may
  // come to live where another was freed).
  uint64_t drawablesVersion() const { return drawablesVersion_; }
  // Objects that may have components awake but not started, in scene order.
  const std::vector<GameObject*>& awaitingStart() const { return startQueue_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Engine;
  // Objects by name or by tag, each list in scene order: a lookup reads only its own objects.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::vector<GameObject*>, KeyHash, std::equal_to<>>;
  void enlist(GameObject* g);  // into the indexes and the per-frame lists
  void delist(GameObject* g);
  void attached(Component* c);
  void renamed(GameObject* g, const std::string& old);
  void retagged(GameObject* g, const std::string& old);
  void awaitStart(GameObject* g);
  void started(GameObject* g);  // nothing of it is waiting any more
  void dropDead();
  static bool componentOrder(const Component* a, const Component* b);
  static uint64_t nextVersion();
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> order_;
  std::vector<GameObject*> pendingDestroy_;
  Index byName_, byTag_;
  std::vector<Component*> updaters_, lateUpdaters_, drawables_, cameras_;
  std::vector<GameObject*> startQueue_;
  uint64_t drawablesVersion_;
};

class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  bool isDone() const { return done_; }
  // How far the load is: 0.9 once the scene is ready and waits to be let in, 1 when it is in.
  float progress() const { return done_ ? 1.0f : progress_; }

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
};

// Static facade over the running engine's scenes.
class SceneManager {
 public:
  static void loadScene(const std::string& name);  // after this frame
  static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  static std::string activeSceneName();
  // The scene the player came to the active one from (Engine::wayTaken); empty for the first.
  static std::string previousSceneName();
  static Scene* activeScene();
  static void dontDestroyOnLoad(GameObject* g);
};

// Creating and destroying objects from game code, on the running engine.
GameObject* instantiate(const Prefab& prefab, Vec3 position, Vec3 eulerDeg = {}, GameObject* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);  // at the prefab's own place
void destroy(GameObject* g, float delay = 0);
GameObject* findObject(std::string_view name);  // active objects, persistent ones included
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findAllWithTag(std::string_view tag);
void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out);  // reuses `out`

}  // namespace engine
