#pragma once
// Scene objects, their transforms and the component base with its lifecycle.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Component;
class Scene;
struct TypeInfo;

// The per-frame calls a component type overrides; the engine only walks the ones that do.
enum LifecycleHook : uint8_t { kHookStart = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookAll = 7 };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    if (same(p, localPos_)) return;
    localPos_ = p;
    localChanged();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    if (same(e, localEuler_)) return;
    localEuler_ = e;
    localChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (same(s, localScale_)) return;
    localScale_ = s;
    localChanged();
  }

  // World space.
  Vec3 position() const { return parent_ ? parentPoint(localPos_) : localPos_; }
  void setPosition(Vec3 p) {
    if (parent_) {
      setPositionUnderParent(p);
    } else {
      setLocalPosition(p);
    }
  }
  Vec3 eulerAngles() const;  // sum of Euler angles up the chain (exact for rotations about one axis)
  void setEulerAngles(Vec3 e);
  Vec3 lossyScale() const;
  // Both matrices are kept until the transform (or, for the world one, a parent) changes.
  const Mat4& localMatrix() const;
  const Mat4& worldMatrix() const;

  Transform* parent() const;
  GameObject* parentObject() const { return parent_; }
  // Keeps the world position when worldPositionStays (scale and rotation are kept local).
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  GameObject* childObject(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<GameObject*>& children() const { return children_; }
  Transform* find(std::string_view path) const;  // "A/B/C" below this transform
  GameObject& gameObject() const { return owner_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneLoader;
  friend class Engine;
  // Bit for bit, so that writing back the value just read (0 over -0 included) changes nothing.
  static bool same(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
  void localChanged();
  void worldChanged();  // this and every transform below it
  Vec3 parentPoint(Vec3 local) const;
  void setPositionUnderParent(Vec3 p);
  GameObject& owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPos_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 local_, world_;
  mutable bool localDirty_ = true, worldDirty_ = true;
  // Every world matrix at and below this one is stale: a second change before anyone reads
  // them need not walk the subtree again.
  mutable bool subtreeDirty_ = true;
};

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n);
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  const std::string& layer() const { return layer_; }
  void setLayer(std::string l) { layer_ = std::move(l); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool destroyRequested() const { return destroyRequested_; }
  uint64_t id() const { return id_; }
  // Rises with the order of objects in their scene (creation, or arrival from another scene).
  uint64_t sceneOrder() const { return order_; }

  template <class T>
  T* addComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    attach(std::move(c), std::type_index(typeid(T)));
    return raw;
  }
  Component* addComponentByName(const std::string& typeName);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    }
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // The same components, in the same order, handed to `f` one by one: nothing is allocated.
  template <class T, class F>
  void forEachComponentInChildren(F&& f, bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponentByName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* child(int i) const { return transform_.childObject(i); }
  int childCount() const { return transform_.childCount(); }
  GameObject* findChild(std::string_view path) const;
  // Calls a reflected no-argument method by name on every component that has it.
  bool sendMessage(const std::string& method);

  // Said by whatever changes this object's look frame after frame (a tween, a progress bar, a
  // component that animates it): for a little while after, it and everything below it are
  // drawn on their own, never into the renderer's still layers.
  void markAnimated();
  uint64_t animatedAt() const { return animatedAt_; }  // the frame it was last said in; 0 never

 private:
  friend class Scene;
  friend class Component;
  friend class SceneLoader;
  friend class Engine;
  friend class Transform;
  void attach(std::unique_ptr<Component> c, std::type_index t);
  void propagateActivation(bool nowActive);
  void markDestroyed();
  void setActiveSelfQuietly(bool on);  // the loader, before any lifecycle call
  void refreshActiveInHierarchy();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf here and up the chain, kept as they change
  bool destroyRequested_ = false;
  bool built_ = false;          // false while the loader is still assembling it: no lifecycle calls yet
  bool awaitingStart_ = false;  // in its scene's queue of objects with components to start
  uint64_t id_;
  uint64_t order_ = 0;
  uint64_t animatedAt_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

class Component : public Object {
 public:
  ~Component() override = default;

  // Lifecycle, called by the engine.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Application moved to the background (true) or back to the foreground (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }
  const std::string& tag() const { return owner_->tag(); }
  const TypeInfo* typeInfo() const { return type_; }
  std::string typeName() const;

  template <class T>
  T* getComponent() const {
    return owner_->getComponent<T>();
  }

  // Routines: run synchronously to their first wait; stop when this object is destroyed or
  // deactivated.
  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  // Calls the reflected method `method` of this component after `delay` seconds of game time.
  void invoke(const std::string& method, float delay);
  void cancelInvoke();
  // Calls a reflected method of this component by name; false when it has none.
  bool callMethod(const std::string& method);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class SceneLoader;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t index_ = 0;        // among its object's components
  uint8_t hooks_ = kHookAll;  // what its type overrides (all, for a type never registered)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
  bool hadRoutines_ = false;    // else there is nothing of it to stop
  void notifyEnabledState();
  void markAwoken();
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy()) {
    if (auto* c = getComponent<T>()) return c;
  }
  for (GameObject* ch : transform_.children()) {
    if (!includeInactive && !ch->activeInHierarchy()) continue;
    if (auto* c = ch->getComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}

template <class T, class F>
void GameObject::forEachComponentInChildren(F&& f, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) {
    if (auto* p = dynamic_cast<T*>(c.get())) f(p);
  }
  for (GameObject* ch : transform_.children()) ch->forEachComponentInChildren<T>(f, includeInactive);
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  forEachComponentInChildren<T>([&out](T* p) { out.push_back(p); }, includeInactive);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* g = this; g; g = g->transform_.parentObject()) {
    if (auto* c = g->getComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine
