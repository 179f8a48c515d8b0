#pragma once
// Scenes and prefabs from YAML (assets/scenes/NAME.yaml, assets/prefabs/NAME.yaml).
//
//   objects:
//     - name: Grill_1
//       tag: grill
//       position: [1.5, -2, 0]
//       components:
//         SpriteRenderer: {sprite: {sprite: kitchen/grill}}
//         GrillController: {smoke: {ref: Grill_1/Smoke}}
//       children:
//         - {name: Smoke, active: false}
//     - prefab: Plate            # an instance of a template, with overrides
//       name: serverPlate_1
//       position: [0, -3, 0]
//
// A refused file throws LoadError naming the file, the line and the field; nothing of it runs.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/data.h"
#include "engine/scene.h"

namespace engine {

class Assets;
class LoadContext;

struct PrefabAsset {
  std::string name;
  std::string file;
  std::shared_ptr<const DataNode> root;  // the template's single object, parsed once per process
  GameObject* prototype = nullptr;       // built once (inactive, never updated) so data can be read
  template <class T>
  T* get() const {
    return prototype ? prototype->getComponent<T>() : nullptr;
  }
};

class JobGroup;
class SceneLoader;

// What loader threads read ahead for a scene: the parsed files go to the process's parse cache,
// the pictures the files name are kept here for the main thread to take.
struct Prefetch {
  std::mutex mutex;
  std::set<std::string> files, sprites;  // asked for already
  std::vector<std::pair<std::string, Sprite>> read;
};

// Reads and parses, on the loader threads, a scene file and every template it names (in an
// object, in a field, or through another template), and reads the pictures they name. A file
// that is missing or broken is only skipped: the load itself reports it, where it is used.
void prefetchScene(const Assets& assets, const std::string& scene, const JobGroup& jobs, std::shared_ptr<Prefetch> out);

// One scene being built, a few objects at a time: each step builds top-level objects until its
// time is up; the last one resolves the references.
class SceneBuild {
 public:
  SceneBuild(SceneLoader& loader, const std::string& name, const std::string& file,
             std::shared_ptr<const DataNode> tree);
  ~SceneBuild();
  bool step(std::chrono::steady_clock::time_point until);  // true once the scene is whole
  bool done() const { return done_; }
  std::unique_ptr<Scene> take() { return std::move(scene_); }
  // Every template the scene uses, directly or not (their pictures are drawn once instantiated).
  const std::vector<Prefab>& templates() const { return templates_; }

 private:
  SceneLoader& loader_;
  std::shared_ptr<const DataNode> tree_;
  std::unique_ptr<LoadContext> ctx_;
  std::unique_ptr<Scene> scene_;
  std::vector<Prefab> templates_;
  size_t next_ = 0;
  bool done_ = false;
};

class SceneLoader {
 public:
  explicit SceneLoader(Assets& assets);
  ~SceneLoader();
  bool sceneExists(const std::string& name) const;
  // Builds every object of the scene (not yet awake) and resolves its references.
  std::unique_ptr<Scene> load(const std::string& name);
  std::unique_ptr<Scene> loadText(const std::string& name, const std::string& yamlText, const std::string& file);
  // The same, a step at a time; throws LoadError at once for a scene that does not exist.
  std::unique_ptr<SceneBuild> begin(const std::string& name);
  std::unique_ptr<SceneBuild> beginText(const std::string& name, const std::string& yamlText, const std::string& file);
  Prefab prefab(const std::string& name);  // throws LoadError when missing or refused
  // Builds an instance of a prefab into `scene` under `parent`; the result is not yet awake.
  GameObject* build(const Prefab& p, Scene& scene, GameObject* parent);
  Assets& assets() const { return assets_; }
  size_t objectsBuilt() const { return objectsBuilt_; }  // so far, templates' own ones included

 private:
  friend class SceneBuild;
  // Builds the object `node` describes; with `existing`, applies `node` to that object instead
  // (a child of an instance that the instance lists by name to change it).
  GameObject* buildObject(const DataNode& node, Scene& scene, GameObject* parent, LoadContext& ctx,
                          const DataNode* prefabRoot, GameObject* existing = nullptr);
  void applyComponents(GameObject* g, const DataNode& comps, LoadContext& ctx);
  void checkComponents(GameObject* g, const DataNode& node, LoadContext& ctx);
  void useTemplates(LoadContext& ctx);
  void resolveRefs(LoadContext& ctx, Scene& scene);
  std::string sceneFile(const std::string& name, std::string& text) const;
  Assets& assets_;
  std::map<std::string, Prefab> prefabs_;
  std::vector<Prefab>* usedTemplates_ = nullptr;  // a build in progress notes its templates here
  size_t objectsBuilt_ = 0;
  std::vector<std::string> loadingPrefabs_;  // cycle detection
  std::unique_ptr<Scene> prototypes_;
};

}  // namespace engine
