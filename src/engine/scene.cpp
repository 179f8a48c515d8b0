#include "engine/scene.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/engine.h"
#include "engine/loader.h"

namespace engine {

Scene::~Scene() {
  // Plain teardown (engine shutdown): no lifecycle calls, just drop everything.
  for (auto& g : owned_) {
    for (auto& c : g->components_) c->kill();
    g->kill();
  }
}

GameObject* Scene::createObject(const std::string& name, GameObject* parent) {
  auto g = std::make_unique<GameObject>(this, name);
  GameObject* raw = g.get();
  owned_.push_back(std::move(g));
  order_.push_back(raw);
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->transform_.children_.push_back(raw);
  }
  raw->built_ = true;
  return raw;
}

static bool matchPath(const GameObject* g, const std::vector<std::string>& parts) {
  const GameObject* cur = g;
  for (size_t i = parts.size(); i-- > 0;) {
    if (!cur || cur->name() != parts[i]) return false;
    cur = cur->transform().parentObject();
  }
  return cur == nullptr;  // the path starts at the top level
}

static std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  std::string p;
  while (std::getline(ss, p, '/')) {
    if (!p.empty()) parts.push_back(p);
  }
  return parts;
}

GameObject* Scene::find(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    auto parts = splitPath(name);
    for (GameObject* g : order_) {
      if (!g->destroyRequested() && g->activeInHierarchy() && matchPath(g, parts)) return g;
    }
    return nullptr;
  }
  for (GameObject* g : order_) {
    if (!g->destroyRequested() && g->name() == name && g->activeInHierarchy()) return g;
  }
  return nullptr;
}

GameObject* Scene::findIncludingInactive(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    auto parts = splitPath(name);
    for (GameObject* g : order_) {
      if (!g->destroyRequested() && matchPath(g, parts)) return g;
    }
    return nullptr;
  }
  for (GameObject* g : order_) {
    if (!g->destroyRequested() && g->name() == name) return g;
  }
  return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
  for (GameObject* g : order_) {
    if (!g->destroyRequested() && g->tag() == tag && g->activeInHierarchy()) return g;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : order_) {
    if (!g->destroyRequested() && g->tag() == tag && g->activeInHierarchy()) out.push_back(g);
  }
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* g : order_) {
    if (!g->transform().parentObject()) out.push_back(g);
  }
  return out;
}

void Scene::destroy(GameObject* g) {
  if (!g || g->destroyRequested()) return;
  g->markDestroyed();
  pendingDestroy_.push_back(g);
}

void Scene::removeFromOrder(GameObject* g) {
  order_.erase(std::remove(order_.begin(), order_.end(), g), order_.end());
  auto it = std::find_if(owned_.begin(), owned_.end(), [g](auto& p) { return p.get() == g; });
  if (it != owned_.end()) owned_.erase(it);
}

void Scene::flushDestroyed() {
  Engine* e = Engine::current();
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* root : batch) {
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
            c->enabledCalled_ = false;
            c->onDisable();
          }
          if (c->awoken_) c->onDestroy();
          if (e) {
            e->stopRoutinesOf(c.get());
            e->cancelInvokes(c.get());
          }
          c->kill();
        }
        g->kill();
      }
      if (GameObject* p = root->transform_.parent_) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
      }
      for (auto it = all.rbegin(); it != all.rend(); ++it) removeFromOrder(*it);
    }
  }
}

void Scene::destroyAll() {
  for (GameObject* r : roots()) destroy(r);
  flushDestroyed();
}

std::unique_ptr<GameObject> Scene::release(GameObject* g) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [g](auto& p) { return p.get() == g; });
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  owned_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), g), order_.end());
  return out;
}

void Scene::adopt(std::unique_ptr<GameObject> g) {
  g->scene_ = this;
  order_.push_back(g.get());
  owned_.push_back(std::move(g));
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
void SceneManager::dontDestroyOnLoad(GameObject* g) { eng().dontDestroyOnLoad(g); }

GameObject* instantiate(const Prefab& prefab, Vec3 position, Vec3 eulerDeg, GameObject* parent) {
  Engine& e = eng();
  Scene* s = parent ? parent->scene() : e.activeScene();
  GameObject* g = e.loader().build(prefab, *s, parent);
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
  if (delay <= 0) {
    g->scene()->destroy(g);
    return;
  }
  eng().destroyLater(g, delay);
}

GameObject* findObject(const std::string& name) {
  for (Scene* s : eng().scenes()) {
    if (GameObject* g = s->find(name)) return g;
  }
  return nullptr;
}

GameObject* findWithTag(const std::string& tag) {
  for (Scene* s : eng().scenes()) {
    if (GameObject* g = s->findWithTag(tag)) return g;
  }
  return nullptr;
}

std::vector<GameObject*> findAllWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : eng().scenes()) {
    auto v = s->findAllWithTag(tag);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

}  // namespace engine
