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

#include <yaml-cpp/yaml.h>

#include <map>
#include <memory>
#include <string>

#include "engine/asset_types.h"
#include "engine/scene.h"

namespace engine {

class Assets;
class LoadContext;

struct PrefabAsset {
  std::string name;
  std::string file;
  YAML::Node root;                  // the template's single object node
  GameObject* prototype = nullptr;  // built once (inactive, never updated) so data can be read
  template <class T>
  T* get() const {
    return prototype ? prototype->getComponent<T>() : nullptr;
  }
};

class SceneLoader {
 public:
  explicit SceneLoader(Assets& assets);
  ~SceneLoader();
  bool sceneExists(const std::string& name) const;
  // Builds every object of the scene (not yet awake) and resolves its references.
  std::unique_ptr<Scene> load(const std::string& name);
  std::unique_ptr<Scene> loadText(const std::string& name, const std::string& yamlText, const std::string& file);
  Prefab prefab(const std::string& name);  // throws LoadError when missing or refused
  // Builds an instance of a prefab into `scene` under `parent`; the result is not yet awake.
  GameObject* build(const Prefab& p, Scene& scene, GameObject* parent);

 private:
  // Builds the object `node` describes; with `existing`, applies `node` to that object instead
  // (a child of an instance that the instance lists by name to change it).
  GameObject* buildObject(const YAML::Node& node, Scene& scene, GameObject* parent, LoadContext& ctx,
                          const YAML::Node* overrides, GameObject* existing = nullptr);
  void applyComponents(GameObject* g, const YAML::Node& comps, LoadContext& ctx);
  void checkComponents(GameObject* g, const YAML::Node& node, LoadContext& ctx);
  void useTemplates(LoadContext& ctx);
  void resolveRefs(LoadContext& ctx, Scene& scene);
  Assets& assets_;
  std::map<std::string, Prefab> prefabs_;
  std::vector<std::string> loadingPrefabs_;  // cycle detection
  std::unique_ptr<Scene> prototypes_;
};

}  // namespace engine
