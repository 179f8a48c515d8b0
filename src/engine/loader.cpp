/*
 * Builds scenes and templates of game objects from YAML trees. begin() and load() both make a
 * SceneBuild, whose step() feeds the top-level nodes to buildObject(), which recurses into
 * children and calls prefab() and build() for template instances. Fields that refer to other
 * objects wait in the LoadContext until resolveRefs() runs, once the objects they may name exist.
 * Parsed templates are cached by name in prefabs_, each with a prototype object. Separately,
 * prefetchScene() lets worker threads read a scene's files and pictures ahead of the load.
 */
#include "engine/loader.h"

#include <algorithm>
#include <set>

#include "engine/assets.h"
#include "engine/reflect.h"
#include "engine/workers.h"

namespace engine {

namespace {

// A key missing here is refused by buildObject(), so a misspelt key fails at its own line. A new
// key has to be added both here and where buildObject() reads it.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "prefab"};

}  // namespace

// Template prototypes live in this scene of their own and so stay out of the scenes being loaded.
SceneLoader::SceneLoader(Assets& assets) : assets_(assets), prototypes_(std::make_unique<Scene>("__templates__")) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::sceneExists(const std::string& name) const { return assets_.exists("scenes/" + name + ".yaml"); }

std::string SceneLoader::sceneFile(const std::string& name, std::string& text) const {
  std::string rel = "scenes/" + name + ".yaml";
  std::string file = assets_.root() + "/" + rel;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      !assets_.readFile(rel, text)) {
    throw LoadError(file, 0, "", "no scene named '" + name + "'");
  }
  return file;
}

std::unique_ptr<Scene> SceneLoader::load(const std::string& name) {
  std::string text;
  std::string file = sceneFile(name, text);
  return loadText(name, text, file);
}

std::unique_ptr<SceneBuild> SceneLoader::begin(const std::string& name) {
  std::string text;
  std::string file = sceneFile(name, text);
  return beginText(name, text, file);
}

std::unique_ptr<SceneBuild> SceneLoader::beginText(const std::string& name, const std::string& yamlText,
                                                   const std::string& file) {
  return std::make_unique<SceneBuild>(*this, name, file, DataCache::instance().get(file, yamlText));
}

// A template named by a field ({prefab: X}) is loaded on demand; a missing one is reported at
// the field that names it rather than as a missing file.
void SceneLoader::useTemplates(LoadContext& ctx) {
  // The resolver keeps a reference to ctx and is stored in it, so ctx must stay at the same
  // address while it is in use; SceneBuild holds its context by pointer.
  ctx.prefabResolver = [this, &ctx](const std::string& n, const DataNode& at) {
    try {
      return prefab(n);
    } catch (const FileTooLarge&) {
      throw;
    } catch (const LoadError& e) {
      // Only a line-0 error about this very file means that the named template is missing. Errors
      // inside the template keep their own file and line.
      if (e.line() == 0 && e.file().find("/prefabs/" + n + ".yaml") != std::string::npos) {
        ctx.fail(at, ctx.fieldPath, "no template named '" + n + "'");
      }
      throw;
    }
  };
}

std::unique_ptr<Scene> SceneLoader::loadText(const std::string& name, const std::string& yamlText,
                                             const std::string& file) {
  auto build = beginText(name, yamlText, file);
  // With no deadline to reach, one step builds every object and resolves the references, so take()
  // gets a finished scene.
  build->step(std::chrono::steady_clock::time_point::max());
  return build->take();
}

// Checks only the outer shape of the tree; no object is made before step(). The resolver is
// installed first, so that it is in place for the first field decoded.
SceneBuild::SceneBuild(SceneLoader& loader, const std::string& name, const std::string& file,
                       std::shared_ptr<const DataNode> tree)
    : loader_(loader), tree_(std::move(tree)), ctx_(std::make_unique<LoadContext>(file, &loader.assets_)) {
  loader_.useTemplates(*ctx_);
  const DataNode& root = *tree_;
  if (!root.isMap()) ctx_->fail(root, "", "a scene file is a map with an 'objects' list");
  for (size_t i = 0; i < root.size(); ++i) {
    if (root.key(i).scalar() != "objects") ctx_->fail(root.key(i), root.key(i).scalar(), "unknown key");
  }
  const DataNode& objects = root["objects"];
  if (!objects || !objects.isSequence()) ctx_->fail(root, "objects", "expected a list of objects");
  scene_ = std::make_unique<Scene>(name);
}

SceneBuild::~SceneBuild() = default;

// Returns true once the whole scene is built, and false when time ran out with objects left. The
// deadline is looked at after each top-level object, so a call makes progress even if it has
// already passed, and one large object can overrun it.
bool SceneBuild::step(std::chrono::steady_clock::time_point until) {
  if (done_) return true;
  const DataNode& objects = (*tree_)["objects"];
  // Directs the loader's record of used templates to this build's own list for the length of the
  // call. The destructor puts the former list back even when an object throws, so builds stepped
  // in turn keep separate lists.
  struct Noting {
    SceneLoader& l;
    std::vector<Prefab>* saved;
    Noting(SceneLoader& loader, std::vector<Prefab>* into) : l(loader), saved(loader.usedTemplates_) {
      l.usedTemplates_ = into;
    }
    ~Noting() { l.usedTemplates_ = saved; }
  } noting(loader_, &templates_);
  while (next_ < objects.size()) {
    loader_.buildObject(objects[next_++], *scene_, nullptr, *ctx_, nullptr);
    if (std::chrono::steady_clock::now() >= until) break;
  }
  if (next_ < objects.size()) return false;
  // Has to wait for the last object, since an earlier one may refer to a later one.
  loader_.resolveRefs(*ctx_, *scene_);
  done_ = true;
  return true;
}

namespace {

// Template and picture names anywhere in a tree: `prefab: X` (an instance or a field's
// template) and `{sprite: X}`.
void namesIn(const DataNode& n, std::vector<std::string>& prefabs, std::vector<std::string>& sprites) {
  if (n.isMap()) {
    for (size_t i = 0; i < n.size(); ++i) {
      const std::string& k = n.key(i).scalar();
      const DataNode& v = n.value(i);
      if (v.isScalar() && k == "prefab") prefabs.push_back(v.scalar());
      if (v.isScalar() && k == "sprite") sprites.push_back(v.scalar());
      namesIn(v, prefabs, sprites);
    }
  } else if (n.isSequence()) {
    for (const DataNode& item : n.items()) namesIn(item, prefabs, sprites);
  }
}

// Each job reads and parses one file, then queues jobs for the templates and pictures it names, so
// the search spreads through nested templates. The path is formed as in sceneFile() and prefab(),
// which ask DataCache for the same trees.
void prefetchFile(std::shared_ptr<const Assets> assets, std::string rel, JobGroup jobs, std::shared_ptr<Prefetch> out) {
  jobs.run([assets, rel, jobs, out] {
    std::string text;
    // A file that cannot be read or parsed is passed over quietly here; the actual load meets the
    // same file and reports the error.
    if (!assets->readFile(rel, text)) return;
    std::shared_ptr<const DataNode> tree;
    try {
      tree = DataCache::instance().get(assets->root() + "/" + rel, text);
    } catch (const LoadError&) {
      return;
    }
    std::vector<std::string> prefabs, sprites;
    namesIn(*tree, prefabs, sprites);
    std::vector<std::string> newFiles, newSprites;
    {
      // insert().second claims a name for one job, so shared templates are read once and templates
      // naming each other do not loop. New jobs are queued after the lock is released, because
      // they take the same mutex.
      std::lock_guard<std::mutex> lock(out->mutex);
      for (const auto& p : prefabs) {
        std::string file = "prefabs/" + p + ".yaml";
        if (out->files.insert(file).second) newFiles.push_back(file);
      }
      for (const auto& sp : sprites) {
        if (out->sprites.insert(sp).second) newSprites.push_back(sp);
      }
    }
    for (auto& f : newFiles) prefetchFile(assets, f, jobs, out);
    for (auto& name : newSprites) {
      jobs.run([assets, name, out] {
        // The picture is read outside the lock, so that threads wait for each other only while
        // storing results.
        Sprite s = assets->readSprite(name);
        if (!s) return;
        std::lock_guard<std::mutex> lock(out->mutex);
        out->read.emplace_back(name, std::move(s));
      });
    }
  });
}

}  // namespace

void prefetchScene(const Assets& assets, const std::string& scene, const JobGroup& jobs,
                   std::shared_ptr<Prefetch> out) {
  // The threads read through a copy: the engine's own may be asked for pictures meanwhile.
  auto reader = std::make_shared<const Assets>(assets.readerCopy());
  std::string rel = "scenes/" + scene + ".yaml";
  {
    std::lock_guard<std::mutex> lock(out->mutex);
    // A second request for the same scene with the same Prefetch ends here.
    if (!out->files.insert(rel).second) return;
  }
  prefetchFile(reader, rel, jobs, out);
}

// Returns the cached template or reads it and builds its prototype. Either way it is added to the
// list of the running SceneBuild, if there is one. Unlike a scene name, a template name may
// contain folders.
Prefab SceneLoader::prefab(const std::string& name) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) {
    if (usedTemplates_) usedTemplates_->push_back(it->second);
    return it->second;
  }
  std::string rel = "prefabs/" + name + ".yaml";
  std::string file = assets_.root() + "/" + rel;
  std::string text;
  if (name.empty() || name.find("..") != std::string::npos || !assets_.readFile(rel, text)) {
    throw LoadError(file, 0, "", "no template named '" + name + "'");
  }
  auto p = std::make_shared<PrefabAsset>();
  p->name = name;
  p->file = file;
  p->root = DataCache::instance().get(file, text);
  if (!p->root->isMap()) throw LoadError(file, 1, "", "a template file is one object (a map)");
  // Stored before the prototype is built, so a template that contains itself finds this entry
  // instead of loading without end; buildObject() then sees its name in loadingPrefabs_ and fails.
  // Until build() returns, the entry's prototype is not set.
  prefabs_[name] = p;
  try {
    p->prototype = build(p, *prototypes_, nullptr);
  } catch (...) {
    // Drops the unfinished entry, so that a later request tries the file again and does not
    // receive a template without a prototype.
    prefabs_.erase(name);
    throw;
  }
  if (usedTemplates_) usedTemplates_->push_back(p);
  return p;
}

// Builds one copy of a template under parent. It uses a context of its own, so errors name the
// template's file and its references are resolved before the instance's overrides are applied. The
// guard takes the name off loadingPrefabs_ on a throw too.
GameObject* SceneLoader::build(const Prefab& p, Scene& scene, GameObject* parent) {
  struct Guard {
    std::vector<std::string>& v;
    ~Guard() { v.pop_back(); }
  };
  loadingPrefabs_.push_back(p->name);
  Guard guard{loadingPrefabs_};
  LoadContext ctx(p->file, &assets_);
  useTemplates(ctx);
  GameObject* g = buildObject(*p->root, scene, parent, ctx, p->root.get());
  // Without a name in the file, the object takes the last part of the template's path: "ui/Button"
  // becomes "Button".
  if (!(*p->root)["name"])
    g->setName(p->name.substr(p->name.rfind('/') == std::string::npos ? 0 : p->name.rfind('/') + 1));
  resolveRefs(ctx, scene);
  return g;
}

// Starts from an existing child, a fresh template instance or a new object, then applies the
// node's keys on top, so the same code serves new objects and overrides. prefabRoot is set only
// for the root node of a template: its name may be left out, since build() supplies one, and its
// component checks wait for the instance.
GameObject* SceneLoader::buildObject(const DataNode& node, Scene& scene, GameObject* parent, LoadContext& ctx,
                                     const DataNode* prefabRoot, GameObject* existing) {
  if (!node.isMap()) ctx.fail(node, "", "an object is a map (name, tag, components, children ...)");
  // (A key given twice in one map was refused when the file was read.)
  for (size_t i = 0; i < node.size(); ++i) {
    const std::string& k = node.key(i).scalar();
    if (!kObjectKeys.count(k)) ctx.fail(node.key(i), k, "unknown key of an object");
  }
  const DataNode& prefabName = node["prefab"];
  GameObject* g = existing;
  if (g) {
    // Changed in place: built with its template.
  } else if (prefabName) {
    if (!prefabName.isScalar()) ctx.fail(prefabName, "prefab", "expected a template name");
    Prefab p;
    try {
      p = prefab(prefabName.scalar());
    } catch (const FileTooLarge&) {
      throw;
    } catch (const LoadError& e) {
      if (e.line() == 0) ctx.fail(prefabName, "prefab", "no template named '" + prefabName.scalar() + "'");
      throw;
    }
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), p->name) != loadingPrefabs_.end()) {
      ctx.fail(prefabName, "prefab", "template '" + p->name + "' contains itself");
    }
    g = build(p, scene, parent);
  } else {
    if (!node["name"] && !prefabRoot) ctx.fail(node, "name", "an object needs a name");
    g = scene.createObject(node["name"] ? node["name"].scalar() : std::string(), parent);
    g->built_ = false;
    // Instances are counted inside build() and changed children when they were first made, so each
    // object counts once.
    ++objectsBuilt_;
  }
  // Inside a template, references start from its root object. The former base is put back after
  // the children, which still need this one.
  GameObject* savedBase = ctx.refBase;
  if (prefabRoot) ctx.refBase = g;

  if (const DataNode& n = node["name"]) {
    if (!n.isScalar() || n.scalar().empty()) ctx.fail(n, "name", "expected a name");
    g->setName(n.scalar());
  }
  if (const DataNode& n = node["tag"]) {
    if (!n.isScalar()) ctx.fail(n, "tag", "expected a tag");
    g->setTag(n.scalar());
  }
  if (const DataNode& n = node["layer"]) {
    if (!n.isScalar() || (n.scalar() != "Default" && n.scalar() != "UI")) {
      ctx.fail(n, "layer", "expected Default or UI");
    }
    // The layer is settled before the children are built, because new children copy it. An
    // instance takes its parent's layer only if its template left it at Default: a UI template
    // under a Default parent stays UI.
    g->setLayer(n.scalar());
  } else if (existing) {
    // A changed child keeps its layer.
  } else if (parent && !prefabName) {
    g->setLayer(parent->layer());
  } else if (parent && prefabName && g->layer() == "Default") {
    g->setLayer(parent->layer());
  }
  ctx.fieldPath = "position";
  if (const DataNode& n = node["position"]) {
    Vec3 v;
    FieldCodec<Vec3>::decode(n, v, ctx);
    g->transform().setLocalPosition(v);
  }
  ctx.fieldPath = "rotation";
  if (const DataNode& n = node["rotation"]) {
    Vec3 v;
    // A single number turns about z: 90 gives (0, 0, 90).
    if (n.isScalar()) {
      v = {0, 0, 0};
      FieldCodec<float>::decode(n, v.z, ctx);
    } else {
      FieldCodec<Vec3>::decode(n, v, ctx);
    }
    g->transform().setLocalEulerAngles(v);
  }
  ctx.fieldPath = "scale";
  if (const DataNode& n = node["scale"]) {
    Vec3 v;
    // A single number scales all axes, so 2 gives (2, 2, 2); two values leave depth alone, so [2,
    // 3] gives (2, 3, 1).
    if (n.isScalar()) {
      float s = 1;
      FieldCodec<float>::decode(n, s, ctx);
      v = {s, s, s};
    } else {
      FieldCodec<Vec3>::decode(n, v, ctx);
      if (n.size() == 2) v.z = 1;
    }
    g->transform().setLocalScale(v);
  }
  ctx.fieldPath = "active";
  if (const DataNode& n = node["active"]) {
    bool a = true;
    FieldCodec<bool>::decode(n, a, ctx);
    g->setActiveSelfQuietly(a);  // not built yet: no lifecycle calls
  }
  if (const DataNode& n = node["components"]) applyComponents(g, n, ctx);
  if (const DataNode& n = node["children"]) {
    if (!n.isSequence()) ctx.fail(n, "children", "expected a list of objects");
    // Under an instance, a child named like one of the template's own children (and without a
    // template of its own) changes that child; any other child is added.
    const bool instance = prefabName || existing;
    for (const DataNode& ch : n.items()) {
      GameObject* same = nullptr;
      if (instance && ch.isMap() && !ch["prefab"] && ch["name"].isScalar()) {
        for (GameObject* c : g->transform().children()) {
          // With several children of that name, the last one is changed. Children added earlier in
          // this same list are found as well, so a repeated name under an instance changes the
          // first addition.
          if (c->name() == ch["name"].scalar()) same = c;
        }
      }
      buildObject(ch, scene, g, ctx, nullptr, same);
    }
  }
  ctx.refBase = savedBase;
  // A template's own root is checked where an instance is made, with its overrides.
  if (!prefabRoot) checkComponents(g, node, ctx);
  return g;
}

// A check returns an empty string when content, otherwise the reason, and puts the field's name in
// its second argument. It runs after the node's overrides and children but before this context's
// references are resolved, so it cannot count on those being set.
void SceneLoader::checkComponents(GameObject* g, const DataNode& node, LoadContext& ctx) {
  for (auto& c : g->components_) {
    const TypeInfo* ti = c->typeInfo();
    if (!ti || ti->checks.empty()) continue;
    for (const ObjectCheck& check : ti->checks) {
      std::string field;
      std::string why = check(*c, field);
      if (why.empty()) continue;
      // At the component's line when this node names it, else at the object.
      const DataNode* at = &node;
      if (const DataNode& comps = node["components"]; comps.isMap()) {
        for (size_t i = 0; i < comps.size(); ++i) {
          if (comps.key(i).scalar() == ti->name) at = &comps.key(i);
        }
      }
      ctx.fail(*at, ti->name + "." + field, why);
    }
  }
}

// Sets only the fields named in the node. A component the object already has from its template is
// reused and keeps its other values, so an override need not repeat them. A type with no fields
// after it is still added, with its defaults.
void SceneLoader::applyComponents(GameObject* g, const DataNode& comps, LoadContext& ctx) {
  if (comps.isNull()) return;
  if (!comps.isMap()) ctx.fail(comps, "components", "expected a map of component type -> fields");
  for (size_t i = 0; i < comps.size(); ++i) {
    const DataNode& typeKey = comps.key(i);
    const std::string& typeName = typeKey.scalar();
    const TypeInfo* ti = TypeRegistry::instance().find(typeName);
    if (!ti || !ti->create) ctx.fail(typeKey, typeName, "unknown component '" + typeName + "'");
    Component* c = nullptr;
    for (auto& existing : g->components_) {
      if (existing->type_ == ti) c = existing.get();
    }
    if (!c) {
      auto made = ti->create();
      // The plain pointer is taken before ownership moves to the object.
      c = made.get();
      g->attach(std::move(made), ti->type);
    }
    const DataNode& fields = comps.value(i);
    if (fields.isNull()) continue;
    if (!fields.isMap()) ctx.fail(fields, typeName, "expected a map of field -> value");
    for (size_t f = 0; f < fields.size(); ++f) {
      const DataNode& fieldKey = fields.key(f);
      const std::string& fieldName = fieldKey.scalar();
      const FieldInfo* fi = ti->findField(fieldName);
      if (!fi) ctx.fail(fieldKey, typeName + "." + fieldName, "unknown field of " + typeName);
      ctx.fieldPath = typeName + "." + fieldName;
      fi->load(*c, fields.value(f), ctx);
    }
  }
}

void SceneLoader::resolveRefs(LoadContext& ctx, Scene& scene) {
  // The list is taken out and then cleared, since a moved-from container has no promised content.
  auto pending = std::move(ctx.pendingRefs());
  ctx.pendingRefs().clear();
  for (auto& r : pending) {
    GameObject* target = nullptr;
    // With a base, the path is looked up below that object, and "." or an empty path means the
    // base itself. Without one, the whole scene is searched, inactive objects included.
    if (r.base) {
      target = (r.path == "." || r.path.empty()) ? r.base : r.base->findChild(r.path);
    } else {
      target = scene.findIncludingInactive(r.path);
    }
    if (!target) ctx.failLine(r.line, r.field, "no object '" + r.path + "'");
    // assign() stores the target in the waiting field and returns false when the object has no
    // component of the kind needed.
    if (!r.assign(target))
      ctx.failLine(r.line, r.field, "object '" + r.path + "' lacks the component this field needs");
  }
}

}  // namespace engine
