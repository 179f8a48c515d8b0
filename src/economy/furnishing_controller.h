#pragma once
// A furnishing with three models (television, chair, speaker): the saved purchase counter picks
// the model shown (counter modulo 3), wherever the furnishing stands: on the interior screen,
// where it is bought, and in any play scene that places one. Subclasses name their key and list.
//
// A scene places a furnishing by its prefab (furnishings/Television, Chair or Speaker) at a
// position and scale; the prefab's models start hidden and the saved one is shown at start.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"

class FurnishingController : public engine::Component {
 public:
  static constexpr int kModels = 3;

  std::vector<engine::Ref<engine::GameObject>> models;  // model 0 first

  // Shows the model of the saved counter; the others keep their state.
  void ShowSavedModel();
  // Hides every model, shows the next one and saves the raised counter.
  void ShowNextModel();
  // The model the saved counter picks.
  int savedModel() const;
  virtual const std::string& savedKey() const = 0;

  void start() override { ShowSavedModel(); }

 protected:
  template <class T>
  static void reflectModels(engine::TypeBuilder<T>& t, const char* listName) {
    t.field(listName, &FurnishingController::models);
  }

 private:
  void show(int model);
};
