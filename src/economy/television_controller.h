#pragma once
// The television of the interior: three models, bought in turn on the interior screen.

#include <string>

#include "economy/furnishing_controller.h"

class TelevisionController : public FurnishingController {
 public:
  void SetDefaultTV() { ShowSavedModel(); }
  void UpdateTVHere() { ShowNextModel(); }
  const std::string& savedKey() const override;

  static void reflect(engine::TypeBuilder<TelevisionController>& t) {
    reflectModels(t, "televisiov_List");
    t.method("SetDefaultTV", &TelevisionController::SetDefaultTV)
        .method("UpdateTVHere", &TelevisionController::UpdateTVHere);
  }
};
