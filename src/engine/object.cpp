/*
 * Keeps the object tree's cached state and drives component lifecycle calls. A transform change
 * marks cached matrices stale down the subtree, and the next read rebuilds what it needs. Activity
 * works in two passes: activeInHierarchy_ is first brought up to date through the subtree, then
 * propagateActivation makes the awake, onEnable and onDisable calls, so a callback sees settled
 * flags. Objects whose built_ is still false get flag changes but no lifecycle calls. The scene is
 * told of renames, retags, new components and objects awaiting start, while routines and delayed
 * calls go to the current Engine, if there is one.
 */
#include "engine/object.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/engine.h"
#include "engine/reflect.h"
#include "engine/scene.h"

namespace engine {

namespace {
// Counting starts at 1, so no object gets id 0 unless the counter wraps; being atomic, it gives
// distinct ids even to objects constructed on different threads.
std::atomic<uint64_t> g_nextObjectId{1};
}

// ---------------------------------------------------------------- Transform

void Transform::localChanged() {
  localDirty_ = true;
  worldChanged();
}

void Transform::worldChanged() {
  // Stopping here is sound only while a set subtreeDirty_ means that every transform below is
  // flagged too. Anything that cleans a world matrix must therefore clear the flag on its
  // ancestors, as worldMatrix() does.
  if (subtreeDirty_) return;
  subtreeDirty_ = true;
  worldDirty_ = true;
  for (GameObject* ch : children_) ch->transform_.worldChanged();
}

const Mat4& Transform::localMatrix() const {
  if (localDirty_) {
    local_ = Mat4::trs(localPos_, localEuler_, localScale_);
    localDirty_ = false;
  }
  return local_;
}

// Multiplied from the object upwards, in the order the matrices always were, so a cached
// position is the very float the chain walk gave (headless replays stay identical).
const Mat4& Transform::worldMatrix() const {
  if (worldDirty_) {
    Mat4 m = localMatrix();
    // Only the parents' local matrices are used, never their cached world ones. For a chain A/B/C
    // this computes A * (B * C); starting from a cached A * B could round differently.
    for (GameObject* p = parent_; p; p = p->transform().parent_) m = p->transform().localMatrix() * m;
    world_ = m;
    worldDirty_ = false;
    // This one is clean now, so no transform above it has a wholly stale subtree any more.
    subtreeDirty_ = false;
    // The walk can end at the first ancestor whose flag is already clear, since those above it are
    // then clear as well. Their worldDirty_ stays set, because their own matrices were not
    // rebuilt.
    for (GameObject* p = parent_; p && p->transform_.subtreeDirty_; p = p->transform_.parent_) {
      p->transform_.subtreeDirty_ = false;
    }
  }
  return world_;
}

Vec3 Transform::parentPoint(Vec3 local) const { return parent_->transform().worldMatrix().point(local); }

// Needs a parent; setPosition() handles roots itself. The world point goes through the parent's
// inverse matrix to become a local position.
void Transform::setPositionUnderParent(Vec3 p) {
  setLocalPosition(parent_->transform().worldMatrix().inverse().point(p));
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (GameObject* p = parent_; p; p = p->transform().parent_) e += p->transform().localEuler_;
  return e;
}

// Inverse of the sum in eulerAngles(): with parents adding up to 30 degrees about z, asking for 90
// stores a local 60.
void Transform::setEulerAngles(Vec3 e) {
  Vec3 parentE = parent_ ? parent_->transform().eulerAngles() : Vec3{};
  setLocalEulerAngles(e - parentE);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = parent_; p; p = p->transform().parent_) s = Vec3::scale(s, p->transform().localScale_);
  return s;
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// too.
Transform* Transform::child(int i) const { return &children_.at(static_cast<size_t>(i))->transform(); }

// Moves the object to the end of the new parent's children, or makes it a root when newParent is
// null. With worldPositionStays, the summed Euler angles and the multiplied scale are carried over
// as well as the position.
void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == parent_) return;
  for (GameObject* p = np; p; p = p->transform().parent_) {
    if (p == &owner_) return;  // would make a cycle
  }
  bool wasActive = owner_.activeInHierarchy();
  // World values must be read before the links change, as they are computed through the old
  // parent.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->transform().children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &owner_), sib.end());
  }
  parent_ = np;
  if (np) np->transform().children_.push_back(&owner_);
  // Called outright because the setters below skip bitwise equal values: an unchanged local
  // position under a different parent still means a different world matrix.
  worldChanged();
  if (worldPositionStays) {
    setPosition(worldPos);
    setEulerAngles(worldEuler);
    Vec3 ps = np ? np->transform().lossyScale() : Vec3::one();
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. Under a parent scale of
    // about zero, the world scale itself is stored instead of dividing.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  owner_.refreshActiveInHierarchy();
  bool nowActive = owner_.activeInHierarchy();
  if (owner_.built_ && wasActive != nowActive) owner_.propagateActivation(nowActive);
}

Transform* Transform::find(std::string_view path) const {
  GameObject* g = owner_.findChild(path);
  return g ? &g->transform() : nullptr;
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), id_(g_nextObjectId++), transform_(*this) {}

GameObject::~GameObject() = default;

// Relies on the parent's flag being current already, hence the top-down order. When the result is
// unchanged the descendants' flags still hold, so the walk ends there.
void GameObject::refreshActiveInHierarchy() {
  const GameObject* p = transform_.parent_;
  bool now = activeSelf_ && (!p || p->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* ch : transform_.children_) ch->refreshActiveInHierarchy();
}

void GameObject::setActiveSelfQuietly(bool on) {
  activeSelf_ = on;
  refreshActiveInHierarchy();
}

void GameObject::setName(std::string n) {
  if (n == name_) return;
  std::string old = std::move(name_);
  name_ = std::move(n);
  if (scene_) scene_->renamed(this, old);
}

void GameObject::setTag(std::string t) {
  if (t == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(t);
  if (scene_) scene_->retagged(this, old);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  refreshActiveInHierarchy();
  bool now = activeInHierarchy();
  // Under an inactive parent only activeSelf_ changes: was and now are both false, and no
  // lifecycle call is made.
  if (built_ && was != now && !destroyRequested_) propagateActivation(now);
}

namespace {

// A snapshot of a few pointers that lives on the stack unless there are many of them.
template <class T, size_t N>
class Snapshot {
 public:
  // Up to N pointers go in the local array, more go to the heap: with N = 8, a ninth element moves
  // the whole snapshot there. It owns nothing, so the pointed-to objects must outlive the loop.
  template <class Range, class Get>
  Snapshot(const Range& r, Get get) {
    size_ = r.size();
    if (size_ > N) heap_.reserve(size_);
    for (const auto& x : r) {
      if (size_ > N) {
        heap_.push_back(get(x));
      } else {
        local_[filled_++] = get(x);
      }
    }
  }
  T* begin() { return size_ > N ? heap_.data() : local_; }
  T* end() { return begin() + size_; }

 private:
  T local_[N];
  std::vector<T> heap_;
  size_t size_ = 0, filled_ = 0;
};

}  // namespace

void GameObject::propagateActivation(bool nowActive) {
  // Components may add components or children while being called: iterate over snapshots.
  Snapshot<Component*, 8> comps(components_, [](const std::unique_ptr<Component>& c) { return c.get(); });
  for (Component* c : comps) {
    // A callback of an earlier component may have destroyed this one since the snapshot was taken.
    if (!c->alive()) continue;
    if (nowActive) {
      // Awake runs once per component, at its first activation, whether or not the component is
      // enabled.
      if (!c->awoken_) {
        c->markAwoken();
        c->awake();
      }
      // Checked afresh because awake() may have deactivated the object, in which case onEnable
      // must not follow.
      if (activeInHierarchy()) c->notifyEnabledState();
    } else {
      c->notifyEnabledState();
      if (Engine* e = Engine::current()) e->stopRoutinesOf(c);
    }
  }
  Snapshot<GameObject*, 8> kids(transform_.children_, [](GameObject* g) { return g; });
  for (GameObject* ch : kids) {
    // A child that is itself switched off was inactive before and stays so, so it is skipped.
    // Rechecking this object's state keeps children from being activated after a callback has
    // turned it off.
    if (ch->activeSelf_ && ch->alive()) ch->propagateActivation(nowActive && activeInHierarchy());
  }
}

// Takes ownership and links the component to its object, type and scene before any callback runs.
// On a built, active object awake and onEnable happen before this returns; otherwise they wait for
// propagateActivation().
void GameObject::attach(std::unique_ptr<Component> c, std::type_index t) {
  c->owner_ = this;
  c->type_ = TypeRegistry::instance().find(t);
  if (c->type_) c->hooks_ = c->type_->hooks;
  c->index_ = static_cast<uint32_t>(components_.size());
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) scene_->attached(raw);
  if (built_ && activeInHierarchy()) {
    raw->markAwoken();
    raw->awake();
    raw->notifyEnabledState();
  }
}

Component* GameObject::addComponentByName(const std::string& typeName) {
  const TypeInfo* ti = TypeRegistry::instance().find(typeName);
  // Null for a name that is not registered, or for a type registered without a way to create it.
  if (!ti || !ti->create) return nullptr;
  auto c = ti->create();
  Component* raw = c.get();
  attach(std::move(c), ti->type);
  return raw;
}

Component* GameObject::getComponentByName(const std::string& typeName) const {
  for (auto& c : components_) {
    if (c->type_ && c->type_->name == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::markAnimated() {
  // Frame numbers start at 1 once the first frame runs; before it, 1 stands for "from the start".
  animatedAt_ = std::max<uint64_t>(1, routineFrame());
}

// Empty parts and "." are skipped, so an empty path gives this object. Each level takes the first
// child that matches, without backtracking: if two children are named A and only the second has B,
// "A/B" finds nothing. Inactive children count.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    GameObject* next = nullptr;
    for (GameObject* ch : cur->transform_.children_) {
      if (ch->name_ == part && !ch->destroyRequested_) {
        next = ch;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

bool GameObject::sendMessage(const std::string& method) {
  bool any = false;
  // Copied first, since a called method may add components and so reallocate components_.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->alive() && c->callMethod(method)) any = true;
  }
  return any;
}

// Flags the whole subtree and stops its routines; nothing is freed and no onDisable is called
// here.
void GameObject::markDestroyed() {
  destroyRequested_ = true;
  // Its routines never run again: stopped now, as a deactivation stops them, so the scheduler
  // need not look at the object of every routine every frame.
  if (Engine* e = Engine::current()) {
    for (auto& c : components_) e->stopRoutinesOf(c.get());
  }
  for (GameObject* ch : transform_.children_) ch->markDestroyed();
}

// ---------------------------------------------------------------- Component

void Component::notifyEnabledState() {
  // Compares the wanted state with what was last delivered, so repeated calls are harmless and
  // onEnable and onDisable strictly alternate. enabledCalled_ changes before the callback, so a
  // nested call from inside it sees the new state.
  bool shouldBe = enabled_ && owner_ && owner_->built_ && owner_->activeInHierarchy() && !owner_->destroyRequested_;
  if (shouldBe && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
  } else if (!shouldBe && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !owner_->built_) return;
  // A component not yet awoken must get awake() before the onEnable that notifyEnabledState() may
  // deliver.
  if (on && owner_->activeInHierarchy() && !awoken_) {
    markAwoken();
    awake();
  }
  notifyEnabledState();
}

// Runs before awake(), so an activation change made inside awake() cannot awaken the component
// again. Only types with a start, update or lateUpdate hook put their object in the scene's start
// queue.
void Component::markAwoken() {
  awoken_ = true;
  if ((hooks_ & kHookAll) && owner_ && owner_->scene_) owner_->scene_->awaitStart(owner_);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// An unregistered type falls back to the typeid name, whose spelling depends on the compiler.
std::string Component::typeName() const { return type_ ? type_->name : std::string(typeid(*this).name()); }

RoutineId Component::startRoutine(Routine r) {
  Engine* e = Engine::current();
  if (!e) return 0;
  // Like the engines players know: a routine cannot start on an inactive object.
  if (!owner_ || !owner_->activeInHierarchy()) return 0;
  return e->startRoutine(this, std::move(r));
}

void Component::stopRoutine(RoutineId id) {
  if (Engine* e = Engine::current()) e->stopRoutine(id);
}

void Component::stopAllRoutines() {
  if (Engine* e = Engine::current()) e->stopRoutinesOf(this);
}

void Component::invoke(const std::string& method, float delay) {
  if (Engine* e = Engine::current()) e->invoke(this, method, delay);
}

void Component::cancelInvoke() {
  if (Engine* e = Engine::current()) e->cancelInvokes(this);
}

// True means that the method was found and called, whatever it did; a component of an unregistered
// type has none to find.
bool Component::callMethod(const std::string& method) {
  if (!type_) return false;
  const MethodInfo* m = type_->findMethod(method);
  if (!m) return false;
  m->call(*this);
  return true;
}

}  // namespace engine
