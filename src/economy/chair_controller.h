#pragma once
// The chair of the interior: three models, bought in turn on the interior screen.

#include <string>

#include "economy/furnishing_controller.h"

class ChairController : public FurnishingController {
 public:
  void SetDefaultChair() { ShowSavedModel(); }
  void UpdateChairHere() { ShowNextModel(); }
  const std::string& savedKey() const override;

  static void reflect(engine::TypeBuilder<ChairController>& t) {
    reflectModels(t, "chair_List");
    t.method("SetDefaultChair", &ChairController::SetDefaultChair)
        .method("UpdateChairHere", &ChairController::UpdateChairHere);
  }
};
