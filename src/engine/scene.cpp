/*
 * Keeps a scene's objects and the sorted lists through which the rest of the engine reaches them:
 * by name, by tag, by update hook, by what is drawn and by who still awaits start. An object
 * enters through createObject or adopt, where enlist gives it an order number and files it; the
 * lists are sorted by that number, so lookups can binary search and answer in scene order.
 * Destruction is two-step: destroy marks and queues, flushDestroyed later runs the callbacks,
 * clears the lists and frees the memory. The free functions at the end apply this to the running
 * engine's persistent and active scenes.
 */
#include "engine/scene.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/render.h"

namespace engine {

Scene::~Scene() {
  // Plain teardown (engine shutdown): no lifecycle calls, just drop everything.
  for (auto& g : owned_) {
    for (auto& c : g->components_) c->kill();
    g->kill();
  }
}

namespace {

bool byOrder(const GameObject* a, const GameObject* b) { return a->sceneOrder() < b->sceneOrder(); }

// New objects carry the highest order number so far, so the usual insertion is a plain append.
// Otherwise the binary search places x: with orders 3, 7, 9 and x = 8 the last element is not less
// than x, upper_bound stops at 9 and the list becomes 3, 7, 8, 9.
template <class T, class Less>
void insertSorted(std::vector<T>& v, T x, Less less) {
  if (v.empty() || less(v.back(), x)) {
    v.push_back(x);
    return;
  }
  v.insert(std::upper_bound(v.begin(), v.end(), x, less), x);
}

// The binary search relies on g still having the order number it was inserted with; the pointer
// comparison then settles equal numbers. An object that is not in the list leaves it unchanged.
void removeObject(std::vector<GameObject*>& v, GameObject* g) {
  auto it = std::lower_bound(v.begin(), v.end(), g, byOrder);
  while (it != v.end() && (*it)->sceneOrder() == g->sceneOrder()) {
    if (*it == g) {
      v.erase(it);
      return;
    }
    ++it;
  }
}

// Both counters are shared by all scenes, so no two scenes ever hold the same version number, and
// an object moved between scenes gets a number above those handed out before.
std::atomic<uint64_t> g_nextOrder{1};
std::atomic<uint64_t> g_nextVersion{1};

}  // namespace

uint64_t Scene::nextVersion() { return g_nextVersion++; }

Scene::Scene(std::string name) : name_(std::move(name)), drawablesVersion_(nextVersion()) {}

// Scene order of components: by object, then by place among the object's components.
bool Scene::componentOrder(const Component* a, const Component* b) {
  // A component at place 2 of object 5 comes before one at place 0 of object 6. The owner's order
  // number must therefore be set before its components are sorted into a list.
  uint64_t oa = a->owner_->order_, ob = b->owner_->order_;
  return oa != ob ? oa < ob : a->index_ < b->index_;
}

// The scene owns the object; the returned pointer is good until flushDestroyed frees it or release
// hands it out.
GameObject* Scene::createObject(const std::string& name, GameObject* parent) {
  auto g = std::make_unique<GameObject>(this, name);
  GameObject* raw = g.get();
  owned_.push_back(std::move(g));
  order_.push_back(raw);
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->transform_.children_.push_back(raw);
    // Whether the object is active in the hierarchy depends on the parent, so it is worked out
    // once the link exists.
    raw->refreshActiveInHierarchy();
  }
  raw->built_ = true;
  enlist(raw);
  return raw;
}

void Scene::enlist(GameObject* g) {
  // Comes first because the insertions below sort by this number. It is fresh at each enlisting,
  // so an adopted object goes behind those already here.
  g->order_ = g_nextOrder++;
  insertSorted(byName_[g->name()], g, byOrder);
  insertSorted(byTag_[g->tag()], g, byOrder);
  for (auto& c : g->components_) attached(c.get());
  bool waiting = false;
  // A component counts as waiting when it was awoken, has not started and has at least one hook;
  // one such component is enough to queue its object.
  for (auto& c : g->components_) waiting = waiting || (c->awoken_ && !c->started_ && (c->hooks_ & kHookAll));
  // awaitStart returns at once while this flag is set, so it is cleared before the object is
  // queued here.
  g->awaitingStart_ = false;
  if (waiting) awaitStart(g);
}

// Must run while the name, tag and order number are those the object was filed under, since they
// are the keys it is looked up by.
void Scene::delist(GameObject* g) {
  removeObject(byName_[g->name()], g);
  removeObject(byTag_[g->tag()], g);
  auto drop = [g](std::vector<Component*>& v) {
    std::erase_if(v, [g](Component* c) { return &c->gameObject() == g; });
  };
  drop(updaters_);
  drop(lateUpdaters_);
  // The drops can only shrink the two lists, so an equal sum means nothing drawn was removed and
  // the version can stay.
  size_t drawn = drawables_.size() + cameras_.size();
  drop(drawables_);
  drop(cameras_);
  if (drawables_.size() + cameras_.size() != drawn) drawablesVersion_ = nextVersion();
  if (g->awaitingStart_) removeObject(startQueue_, g);
  g->awaitingStart_ = false;
}

// One component may land in several lists, for instance as an updater and a drawable. Its owner's
// order and its own index must be set by now, and a new version number marks a change to the
// drawables or cameras.
void Scene::attached(Component* c) {
  if (c->hooks_ & kHookUpdate) insertSorted(updaters_, c, componentOrder);
  if (c->hooks_ & kHookLateUpdate) insertSorted(lateUpdaters_, c, componentOrder);
  if (dynamic_cast<Drawable*>(c)) {
    insertSorted(drawables_, c, componentOrder);
    drawablesVersion_ = nextVersion();
  } else if (dynamic_cast<Camera*>(c)) {
    insertSorted(cameras_, c, componentOrder);
    drawablesVersion_ = nextVersion();
  }
}

// Called once the object has its new name, with the old one passed in to find the former list. The
// order number is kept, so the object takes its scene-order place among its new namesakes. A list
// left empty stays until dropDead removes it.
void Scene::renamed(GameObject* g, const std::string& old) {
  removeObject(byName_[old], g);
  insertSorted(byName_[g->name()], g, byOrder);
}

void Scene::retagged(GameObject* g, const std::string& old) {
  removeObject(byTag_[old], g);
  insertSorted(byTag_[g->tag()], g, byOrder);
}

// The flag mirrors membership in startQueue_, which keeps an object from being queued twice.
void Scene::awaitStart(GameObject* g) {
  if (g->awaitingStart_) return;
  g->awaitingStart_ = true;
  insertSorted(startQueue_, g, byOrder);
}

void Scene::started(GameObject* g) {
  if (!g->awaitingStart_) return;
  g->awaitingStart_ = false;
  removeObject(startQueue_, g);
}

namespace {

// The parts of a path ("A/B/C", empty parts skipped), at most `max`; the count, or -1 when
// there are more.
int splitPath(std::string_view path, std::string_view* parts, int max) {
  int n = 0;
  while (!path.empty()) {
    size_t slash = path.find('/');
    // For "A//B" the rounds yield "A", an empty part that is skipped, then "B", so n is 2. The
    // parts are views into the caller's path and last no longer than it does.
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    // Tested before the write, so the array of max entries is never overrun.
    if (n == max) return -1;
    parts[n++] = part;
  }
  return n;
}

// Down from `g` (the object at parts[0..k)) through children named parts[k], ...: the match
// first in scene order that is alive and, when asked, active, kept in `best`.
void descend(GameObject* g, const std::string_view* parts, int k, int n, bool activeOnly, GameObject*& best) {
  if (k == n) {
    if (g->destroyRequested() || (activeOnly && !g->activeInHierarchy())) return;
    // Children stand in sibling order, which need not be scene order, so the search goes on after
    // a match and keeps the lowest order number.
    if (!best || g->sceneOrder() < best->sceneOrder()) best = g;
    return;
  }
  for (GameObject* ch : g->transform().children()) {
    if (ch->name() == parts[k]) descend(ch, parts, k + 1, n, activeOnly, best);
  }
}

template <class Index>
const std::vector<GameObject*>* listed(const Index& index, std::string_view key) {
  // find, unlike operator[], adds no empty list for an unknown key, which lets the const lookups
  // use it.
  auto it = index.find(key);
  return it == index.end() ? nullptr : &it->second;
}

// The first object in scene order with this name (or path), alive and, unless asked, active.
// A path ("A/B/C", from the top level) is followed down from the top-level objects named by its
// first part, so its cost is that of the objects on the way, not of every object that shares
// its last name (a scene of stations, each with a child "Item").
template <class Index>
GameObject* findNamed(const Index& index, std::string_view name, bool activeOnly) {
  // The list is in scene order, so the first object that passes is the answer.
  if (name.find('/') == std::string_view::npos) {
    if (const auto* v = listed(index, name)) {
      for (GameObject* g : *v) {
        if (!g->destroyRequested() && (!activeOnly || g->activeInHierarchy())) return g;
      }
    }
    return nullptr;
  }
  constexpr int kMaxDepth = 64;
  std::string_view parts[kMaxDepth];
  const int n = splitPath(name, parts, kMaxDepth);
  // Covers a path made of slashes alone (0 parts) and one with more than 64 parts (-1); both find
  // nothing.
  if (n <= 0) return nullptr;
  GameObject* best = nullptr;
  if (const auto* roots = listed(index, parts[0])) {
    for (GameObject* root : *roots) {
      // A path starts at the top level, so "/Door" matches a top-level Door, while plain "Door"
      // matches one at any depth.
      if (!root->transform().parentObject()) descend(root, parts, 1, n, activeOnly, best);
    }
  }
  return best;
}

}  // namespace

GameObject* Scene::find(std::string_view name) const { return findNamed(byName_, name, true); }

GameObject* Scene::findIncludingInactive(std::string_view name) const { return findNamed(byName_, name, false); }

GameObject* Scene::findWithTag(std::string_view tag) const {
  if (const auto* v = listed(byTag_, tag)) {
    for (GameObject* g : *v) {
      if (!g->destroyRequested() && g->activeInHierarchy()) return g;
    }
  }
  return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  appendWithTag(tag, out);
}

// Keeps what `out` already holds, so results from several scenes can be gathered in one vector.
void Scene::appendWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  if (const auto* v = listed(byTag_, tag)) {
    for (GameObject* g : *v) {
      if (!g->destroyRequested() && g->activeInHierarchy()) out.push_back(g);
    }
  }
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  findAllWithTag(tag, out);
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* g : order_) {
    if (!g->transform().parentObject()) out.push_back(g);
  }
  return out;
}

// Nothing is freed here, so pointers stay usable until flushDestroyed; meanwhile the lookups skip
// the object. A repeated request is ignored.
void Scene::destroy(GameObject* g) {
  if (!g || g->destroyRequested()) return;
  g->markDestroyed();
  pendingDestroy_.push_back(g);
}

// Everything killed this frame leaves the scene's lists in one pass each.
void Scene::dropDead() {
  auto deadObject = [](const GameObject* g) { return !g->alive(); };
  auto deadComponent = [](const Component* c) { return !c->alive(); };
  std::erase_if(order_, deadObject);
  std::erase_if(startQueue_, deadObject);
  for (Index* index : {&byName_, &byTag_}) {
    for (auto it = index->begin(); it != index->end();) {
      std::erase_if(it->second, deadObject);
      // Names and tags nobody carries any more lose their entry, so the index does not grow with
      // each name ever used. erase returns the next iterator, as the old one is no longer valid.
      it = it->second.empty() ? index->erase(it) : std::next(it);
    }
  }
  std::erase_if(updaters_, deadComponent);
  std::erase_if(lateUpdaters_, deadComponent);
  size_t drawn = drawables_.size() + cameras_.size();
  std::erase_if(drawables_, deadComponent);
  std::erase_if(cameras_, deadComponent);
  if (drawables_.size() + cameras_.size() != drawn) drawablesVersion_ = nextVersion();
}

void Scene::flushDestroyed() {
  if (pendingDestroy_.empty()) return;
  Engine* e = Engine::current();
  std::vector<GameObject*> doomed;  // in the order they are freed: each subtree from its leaves
  // onDisable and onDestroy may destroy further objects. Swapping the queue out keeps such
  // additions from disturbing the loop over the batch, and the outer loop runs until no more come.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* root : batch) {
      // When a parent and then its child were queued, the child died with the parent's subtree and
      // is skipped. Queued the other way round, the child has already been unlinked from the
      // parent, so it is not collected twice.
      if (!root->alive()) continue;
      // Collect the subtree first: lifecycle calls may change the hierarchy.
      std::vector<GameObject*> all;
      std::function<void(GameObject*)> walk = [&](GameObject* g) {
        all.push_back(g);
        for (GameObject* ch : g->transform_.children_) walk(ch);
      };
      walk(root);
      for (GameObject* g : all) {
        for (auto& c : g->components_) {
          if (c->enabledCalled_) {
            // Cleared before the call, so code reached from onDisable already sees the component
            // as disabled.
            c->enabledCalled_ = false;
            c->onDisable();
          }
          // A component that was never awoken gets no onDestroy.
          if (c->awoken_) c->onDestroy();
          if (e) {
            // Comes after the callbacks, so routines and invokes they start on this component are
            // stopped as well.
            e->stopRoutinesOf(c.get());
            e->cancelInvokes(c.get());
          }
          c->kill();
        }
        g->kill();
      }
      // Only the root has a parent outside the subtree; the links further down go away with their
      // objects.
      if (GameObject* p = root->transform_.parent_) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
      }
      // For A with children B and D, and C under B, the walk gives A, B, C, D and the freeing
      // order is D, C, B, A.
      doomed.insert(doomed.end(), all.rbegin(), all.rend());
    }
  }
  // Must precede the freeing below, because it asks the listed pointers whether they are alive.
  dropDead();
  // Free them: owned_ keeps the living in their order.
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> graves;
  std::vector<std::unique_ptr<GameObject>> living;
  living.reserve(owned_.size());
  for (auto& p : owned_) {
    if (p->alive()) {
      living.push_back(std::move(p));
    } else {
      GameObject* raw = p.get();
      graves.emplace(raw, std::move(p));
    }
  }
  owned_.swap(living);
  // Erasing from the map frees one object at a time in the doomed order, which destroying a vector
  // of them would not ensure.
  for (GameObject* g : doomed) graves.erase(g);
}

void Scene::destroyAll() {
  for (GameObject* r : roots()) destroy(r);
  flushDestroyed();
}

// Takes out g alone: its links to parent and children stay as they are, and its children remain
// owned by this scene unless released too. Returns null when this scene does not own g.
std::unique_ptr<GameObject> Scene::release(GameObject* g) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [g](auto& p) { return p.get() == g; });
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  owned_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), g), order_.end());
  delist(g);
  return out;
}

void Scene::adopt(std::unique_ptr<GameObject> g) {
  // Ownership passes to this scene; enlist then files the object under a new order number and
  // queues it again if components still await their start.
  g->scene_ = this;
  GameObject* raw = g.get();
  order_.push_back(raw);
  owned_.push_back(std::move(g));
  enlist(raw);
}

// ---------------------------------------------------------------- helpers on the running engine

static Engine& eng() {
  Engine* e = Engine::current();
  if (!e) throw std::logic_error("no engine is running");
  return *e;
}

void SceneManager::loadScene(const std::string& name) { eng().requestSceneLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
  return eng().loadSceneAsync(name);
}
std::string SceneManager::activeSceneName() {
  Scene* s = eng().activeScene();
  return s ? s->name() : std::string();
}
Scene* SceneManager::activeScene() { return eng().activeScene(); }
std::string SceneManager::previousSceneName() {
  const std::vector<std::string>& way = eng().wayTaken();
  // The second to last entry: for Menu, Shop, Field the result is Shop. With fewer than two
  // entries it is empty.
  return way.size() >= 2 ? way[way.size() - 2] : std::string();
}
void SceneManager::dontDestroyOnLoad(GameObject* g) { eng().dontDestroyOnLoad(g); }

GameObject* instantiate(const Prefab& prefab, Vec3 position, Vec3 eulerDeg, GameObject* parent) {
  Engine& e = eng();
  // The new object lives in its parent's scene. Without a parent there must be an active scene,
  // since the pointer is dereferenced below.
  Scene* s = parent ? parent->scene() : e.activeScene();
  GameObject* g = e.loader().build(prefab, *s, parent);
  // Position and angles are set between build and activateBuilt, so the object is already in place
  // when it is activated.
  g->transform().setPosition(position);
  g->transform().setEulerAngles(eulerDeg);
  e.activateBuilt(g);
  return g;
}

GameObject* instantiate(const Prefab& prefab, GameObject* parent) {
  Engine& e = eng();
  Scene* s = parent ? parent->scene() : e.activeScene();
  GameObject* g = e.loader().build(prefab, *s, parent);
  e.activateBuilt(g);
  return g;
}

void destroy(GameObject* g, float delay) {
  if (!g) return;
  // Without a delay the request goes straight to the object's own scene and needs no running
  // engine; a delayed one does.
  if (delay <= 0) {
    g->scene()->destroy(g);
    return;
  }
  eng().destroyLater(g, delay);
}

GameObject* findObject(std::string_view name) {
  Engine& e = eng();
  // The persistent scene is asked first, so its object wins over one of the same name in the
  // active scene.
  for (Scene* s : {e.persistentScene(), e.activeScene()}) {
    if (GameObject* g = s ? s->find(name) : nullptr) return g;
  }
  return nullptr;
}

GameObject* findWithTag(std::string_view tag) {
  Engine& e = eng();
  for (Scene* s : {e.persistentScene(), e.activeScene()}) {
    if (GameObject* g = s ? s->findWithTag(tag) : nullptr) return g;
  }
  return nullptr;
}

std::vector<GameObject*> findAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  findAllWithTag(tag, out);
  return out;
}

void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  Engine& e = eng();
  for (Scene* s : {e.persistentScene(), e.activeScene()}) {
    // Appends, since the member findAllWithTag would clear what the persistent scene has just
    // added.
    if (s) s->appendWithTag(tag, out);
  }
}

}  // namespace engine
