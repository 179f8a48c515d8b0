#pragma once
// Scenes own their objects; the scene manager loads scenes by name after the frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& name() const { return name_; }

  // A new, active, empty object at the top level (or under `parent`).
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  // Objects in scene order: the order in which they were created (a loaded file creates them
  // depth first, in file order).
  const std::vector<GameObject*>& objects() const { return order_; }
  GameObject* find(const std::string& name) const;  // a name or a path "A/B/C"; active objects only
  GameObject* findIncludingInactive(const std::string& name) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  std::vector<GameObject*> roots() const;

  void destroy(GameObject* g);                // at the end of the frame, with all children
  void flushDestroyed();                      // end of frame
  void destroyAll();                          // scene unload: every object, with onDisable/onDestroy
  void adopt(std::unique_ptr<GameObject> g);  // moves an object (and children) in from another scene
  std::unique_ptr<GameObject> release(GameObject* g);

 private:
  friend class GameObject;
  friend class Engine;
  void removeFromOrder(GameObject* g);
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> order_;
  std::vector<GameObject*> pendingDestroy_;
};

class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.9f; }

 private:
  friend class Engine;
  std::string sceneName;
  std::unique_ptr<Scene> staged;
  bool done_ = false;
};

// Static facade over the running engine's scenes.
class SceneManager {
 public:
  static void loadScene(const std::string& name);  // after this frame
  static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  static std::string activeSceneName();
  static Scene* activeScene();
  static void dontDestroyOnLoad(GameObject* g);
};

// Creating and destroying objects from game code, on the running engine.
GameObject* instantiate(const Prefab& prefab, Vec3 position, Vec3 eulerDeg = {}, GameObject* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);  // at the prefab's own place
void destroy(GameObject* g, float delay = 0);
GameObject* findObject(const std::string& name);  // active objects, persistent ones included
GameObject* findWithTag(const std::string& tag);
std::vector<GameObject*> findAllWithTag(const std::string& tag);

}  // namespace engine
