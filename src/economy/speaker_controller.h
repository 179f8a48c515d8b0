#pragma once
// The speaker of the interior: three models, bought in turn on the interior screen.

#include <string>

#include "economy/furnishing_controller.h"

class SpeakerController : public FurnishingController {
 public:
  void SetDefaultSpeaker() { ShowSavedModel(); }
  void UpdateSpeakerHere() { ShowNextModel(); }
  const std::string& savedKey() const override;

  static void reflect(engine::TypeBuilder<SpeakerController>& t) {
    reflectModels(t, "speaker_List");
    t.method("SetDefaultSpeaker", &SpeakerController::SetDefaultSpeaker)
        .method("UpdateSpeakerHere", &SpeakerController::UpdateSpeakerHere);
  }
};
