#pragma once
// Scene objects, their transforms and the component base with its lifecycle.

#include <functional>
#include <memory>
#include <string>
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

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  // World space.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Vec3 eulerAngles() const;  // sum of Euler angles up the chain (exact for rotations about one axis)
  void setEulerAngles(Vec3 e);
  Vec3 lossyScale() const;
  Mat4 localMatrix() const { return Mat4::trs(localPos_, localEuler_, localScale_); }
  Mat4 worldMatrix() const;

  Transform* parent() const;
  GameObject* parentObject() const { return parent_; }
  // Keeps the world position when worldPositionStays (scale and rotation are kept local).
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  GameObject* childObject(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<GameObject*>& children() const { return children_; }
  Transform* find(const std::string& path) const;  // "A/B/C" below this transform
  GameObject& gameObject() const { return owner_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneLoader;
  friend class Engine;
  GameObject& owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPos_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  const std::string& layer() const { return layer_; }
  void setLayer(std::string l) { layer_ = std::move(l); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool destroyRequested() const { return destroyRequested_; }
  uint64_t id() const { return id_; }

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
  template <class T>
  T* getComponentInParent() const;
  Component* getComponentByName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* child(int i) const { return transform_.childObject(i); }
  int childCount() const { return transform_.childCount(); }
  GameObject* findChild(const std::string& path) const;
  // Calls a reflected no-argument method by name on every component that has it.
  bool sendMessage(const std::string& method);

 private:
  friend class Scene;
  friend class Component;
  friend class SceneLoader;
  friend class Engine;
  friend class Transform;
  void attach(std::unique_ptr<Component> c, std::type_index t);
  void propagateActivation(bool nowActive);
  void markDestroyed();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool built_ = false;  // false while the loader is still assembling it: no lifecycle calls yet
  uint64_t id_;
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
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
  void notifyEnabledState();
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

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
    if (!includeInactive && !g->activeInHierarchy()) return;
    for (auto& c : g->components_) {
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    for (GameObject* ch : g->transform_.children()) walk(ch);
  };
  walk(this);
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
