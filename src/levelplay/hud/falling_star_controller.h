/*
 * Declares the component whose start decides between plain texts and a star shower, the latter
 * running as a routine beside the panel.
 */
#pragma once
// The celebration on the win panel of a theme's last level (and the all-levels pop-up).

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

class FallingStarController : public engine::Component {
 public:
  std::vector<engine::Prefab> itemList;  // falling-star templates
  // Hidden at start, so it may be left active in the scene.
  engine::Ref<engine::GameObject> completePopUp;
  engine::Ref<engine::Label> alllevelCompletemassege;
  engine::Ref<engine::Label> congratulationsText;

  void OnHomeClicked();

  void start() override;

  static void reflect(engine::TypeBuilder<FallingStarController>& t) {
    t.field("itemList", &FallingStarController::itemList)
        .field("completePopUp", &FallingStarController::completePopUp)
        .field("alllevelCompletemassege", &FallingStarController::alllevelCompletemassege)
        .field("congratulationsText", &FallingStarController::congratulationsText)
        .method("OnHomeClicked", &FallingStarController::OnHomeClicked);
  }

 private:
  // Ends by itself only when itemList is empty; otherwise it loops until the routine is stopped.
  engine::Routine FallStars();
};
