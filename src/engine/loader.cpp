#include "engine/loader.h"

#include <algorithm>
#include <set>

#include "engine/assets.h"
#include "engine/reflect.h"
#include "engine/yaml_load.h"

namespace engine {

namespace {

const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "prefab"};

}  // namespace

SceneLoader::SceneLoader(Assets& assets) : assets_(assets), prototypes_(std::make_unique<Scene>("__templates__")) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::sceneExists(const std::string& name) const { return assets_.exists("scenes/" + name + ".yaml"); }

std::unique_ptr<Scene> SceneLoader::load(const std::string& name) {
  std::string rel = "scenes/" + name + ".yaml";
  std::string file = assets_.root() + "/" + rel;
  std::string text;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      !assets_.readFile(rel, text)) {
    throw LoadError(file, 0, "", "no scene named '" + name + "'");
  }
  return loadText(name, text, file);
}

// A template named by a field ({prefab: X}) is loaded on demand; a missing one is reported at
// the field that names it rather than as a missing file.
void SceneLoader::useTemplates(LoadContext& ctx) {
  ctx.prefabResolver = [this, &ctx](const std::string& n, const YAML::Node& at) {
    try {
      return prefab(n);
    } catch (const LoadError& e) {
      if (e.line() == 0 && e.file().find("/prefabs/" + n + ".yaml") != std::string::npos) {
        ctx.fail(at, ctx.fieldPath, "no template named '" + n + "'");
      }
      throw;
    }
  };
}

std::unique_ptr<Scene> SceneLoader::loadText(const std::string& name, const std::string& yamlText,
                                             const std::string& file) {
  YAML::Node root = loadYaml(yamlText, file);
  LoadContext ctx(file, &assets_);
  useTemplates(ctx);
  if (!root.IsMap()) ctx.fail(root, "", "a scene file is a map with an 'objects' list");
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it->first.Scalar() != "objects") ctx.fail(it->first, it->first.Scalar(), "unknown key");
  }
  YAML::Node objects = root["objects"];
  if (!objects || !objects.IsSequence()) ctx.fail(root, "objects", "expected a list of objects");
  auto scene = std::make_unique<Scene>(name);
  for (const auto& n : objects) buildObject(n, *scene, nullptr, ctx, nullptr);
  resolveRefs(ctx, *scene);
  return scene;
}

Prefab SceneLoader::prefab(const std::string& name) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  std::string rel = "prefabs/" + name + ".yaml";
  std::string file = assets_.root() + "/" + rel;
  std::string text;
  if (name.empty() || name.find("..") != std::string::npos || !assets_.readFile(rel, text)) {
    throw LoadError(file, 0, "", "no template named '" + name + "'");
  }
  auto p = std::make_shared<PrefabAsset>();
  p->name = name;
  p->file = file;
  p->root = loadYaml(text, file);
  if (!p->root.IsMap()) throw LoadError(file, 1, "", "a template file is one object (a map)");
  prefabs_[name] = p;
  try {
    p->prototype = build(p, *prototypes_, nullptr);
  } catch (...) {
    prefabs_.erase(name);
    throw;
  }
  return p;
}

GameObject* SceneLoader::build(const Prefab& p, Scene& scene, GameObject* parent) {
  struct Guard {
    std::vector<std::string>& v;
    ~Guard() { v.pop_back(); }
  };
  loadingPrefabs_.push_back(p->name);
  Guard guard{loadingPrefabs_};
  LoadContext ctx(p->file, &assets_);
  useTemplates(ctx);
  GameObject* g = buildObject(p->root, scene, parent, ctx, &p->root);
  if (!p->root["name"])
    g->setName(p->name.substr(p->name.rfind('/') == std::string::npos ? 0 : p->name.rfind('/') + 1));
  resolveRefs(ctx, scene);
  return g;
}

GameObject* SceneLoader::buildObject(const YAML::Node& node, Scene& scene, GameObject* parent, LoadContext& ctx,
                                     const YAML::Node* prefabRoot, GameObject* existing) {
  if (!node.IsMap()) ctx.fail(node, "", "an object is a map (name, tag, components, children ...)");
  // (A key given twice in one map was refused when the file was read.)
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string k = it->first.Scalar();
    if (!kObjectKeys.count(k)) ctx.fail(it->first, k, "unknown key of an object");
  }
  GameObject* g = existing;
  if (g) {
    // Changed in place: built with its template.
  } else if (node["prefab"]) {
    const YAML::Node& pn = node["prefab"];
    if (!pn.IsScalar()) ctx.fail(pn, "prefab", "expected a template name");
    Prefab p;
    try {
      p = prefab(pn.Scalar());
    } catch (const LoadError& e) {
      if (e.line() == 0) ctx.fail(pn, "prefab", "no template named '" + pn.Scalar() + "'");
      throw;
    }
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), p->name) != loadingPrefabs_.end()) {
      ctx.fail(pn, "prefab", "template '" + p->name + "' contains itself");
    }
    g = build(p, scene, parent);
  } else {
    if (!node["name"] && !prefabRoot) ctx.fail(node, "name", "an object needs a name");
    g = scene.createObject(node["name"] ? node["name"].Scalar() : std::string(), parent);
    g->built_ = false;
  }
  GameObject* savedBase = ctx.refBase;
  if (prefabRoot) ctx.refBase = g;

  if (auto n = node["name"]) {
    if (!n.IsScalar() || n.Scalar().empty()) ctx.fail(n, "name", "expected a name");
    g->setName(n.Scalar());
  }
  if (auto n = node["tag"]) {
    if (!n.IsScalar()) ctx.fail(n, "tag", "expected a tag");
    g->setTag(n.Scalar());
  }
  if (auto n = node["layer"]) {
    if (!n.IsScalar() || (n.Scalar() != "Default" && n.Scalar() != "UI")) {
      ctx.fail(n, "layer", "expected Default or UI");
    }
    g->setLayer(n.Scalar());
  } else if (existing) {
    // A changed child keeps its layer.
  } else if (parent && !node["prefab"]) {
    g->setLayer(parent->layer());
  } else if (parent && node["prefab"] && g->layer() == "Default") {
    g->setLayer(parent->layer());
  }
  ctx.fieldPath = "position";
  if (auto n = node["position"]) {
    Vec3 v;
    FieldCodec<Vec3>::decode(n, v, ctx);
    g->transform().setLocalPosition(v);
  }
  ctx.fieldPath = "rotation";
  if (auto n = node["rotation"]) {
    Vec3 v;
    if (n.IsScalar()) {
      v = {0, 0, 0};
      FieldCodec<float>::decode(n, v.z, ctx);
    } else {
      FieldCodec<Vec3>::decode(n, v, ctx);
    }
    g->transform().setLocalEulerAngles(v);
  }
  ctx.fieldPath = "scale";
  if (auto n = node["scale"]) {
    Vec3 v;
    if (n.IsScalar()) {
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
  if (auto n = node["active"]) {
    bool a = true;
    FieldCodec<bool>::decode(n, a, ctx);
    g->activeSelf_ = a;  // not built yet: no lifecycle calls
  }
  if (auto n = node["components"]) applyComponents(g, n, ctx);
  if (auto n = node["children"]) {
    if (!n.IsSequence()) ctx.fail(n, "children", "expected a list of objects");
    // Under an instance, a child named like one of the template's own children (and without a
    // template of its own) changes that child; any other child is added.
    const bool instance = node["prefab"] || existing;
    for (const auto& ch : n) {
      GameObject* same = nullptr;
      if (instance && ch.IsMap() && !ch["prefab"] && ch["name"] && ch["name"].IsScalar()) {
        for (GameObject* c : g->transform().children()) {
          if (c->name() == ch["name"].Scalar()) same = c;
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

void SceneLoader::checkComponents(GameObject* g, const YAML::Node& node, LoadContext& ctx) {
  for (auto& c : g->components_) {
    const TypeInfo* ti = c->typeInfo();
    if (!ti || ti->checks.empty()) continue;
    for (const ObjectCheck& check : ti->checks) {
      std::string field;
      std::string why = check(*c, field);
      if (why.empty()) continue;
      // At the component's line when this node names it, else at the object.
      YAML::Node at = node;
      if (YAML::Node comps = node["components"]; comps && comps.IsMap()) {
        for (auto it = comps.begin(); it != comps.end(); ++it) {
          if (it->first.Scalar() == ti->name) at = it->first;
        }
      }
      ctx.fail(at, ti->name + "." + field, why);
    }
  }
}

void SceneLoader::applyComponents(GameObject* g, const YAML::Node& comps, LoadContext& ctx) {
  if (comps.IsNull()) return;
  if (!comps.IsMap()) ctx.fail(comps, "components", "expected a map of component type -> fields");
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    const std::string typeName = it->first.Scalar();
    const TypeInfo* ti = TypeRegistry::instance().find(typeName);
    if (!ti || !ti->create) ctx.fail(it->first, typeName, "unknown component '" + typeName + "'");
    Component* c = nullptr;
    for (auto& existing : g->components_) {
      if (existing->type_ == ti) c = existing.get();
    }
    if (!c) {
      auto made = ti->create();
      c = made.get();
      g->attach(std::move(made), ti->type);
    }
    const YAML::Node fields = it->second;  // a copy: the iterator hands out a temporary
    if (fields.IsNull()) continue;
    if (!fields.IsMap()) ctx.fail(fields, typeName, "expected a map of field -> value");
    for (auto f = fields.begin(); f != fields.end(); ++f) {
      const std::string fieldName = f->first.Scalar();
      const FieldInfo* fi = ti->findField(fieldName);
      if (!fi) ctx.fail(f->first, typeName + "." + fieldName, "unknown field of " + typeName);
      ctx.fieldPath = typeName + "." + fieldName;
      fi->load(*c, f->second, ctx);
    }
  }
}

void SceneLoader::resolveRefs(LoadContext& ctx, Scene& scene) {
  auto pending = std::move(ctx.pendingRefs());
  ctx.pendingRefs().clear();
  for (auto& r : pending) {
    GameObject* target = nullptr;
    if (r.base) {
      target = (r.path == "." || r.path.empty()) ? r.base : r.base->findChild(r.path);
    } else {
      target = scene.findIncludingInactive(r.path);
    }
    if (!target) ctx.failLine(r.line, r.field, "no object '" + r.path + "'");
    if (!r.assign(target))
      ctx.failLine(r.line, r.field, "object '" + r.path + "' lacks the component this field needs");
  }
}

}  // namespace engine
