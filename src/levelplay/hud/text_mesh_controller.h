#pragma once
// Floating text (coins earned, bonus): grows, drifts up, then removes itself. A child named
// "Backing" (a plate behind the text) shows only when there is a text.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class TextMeshController : public engine::Component {
 public:
  std::string myText;  // set by the creator right after instantiating
  engine::Vec3 startingSize{1, 1, 1};
  // Where the text starts from its creator's point: above a customer's head, not over its face.
  engine::Vec3 startOffset{0, 0, 0};

  void start() override;

  static void reflect(engine::TypeBuilder<TextMeshController>& t) {
    t.field("myText", &TextMeshController::myText)
        .field("startingSize", &TextMeshController::startingSize)
        .field("startOffset", &TextMeshController::startOffset);
  }

 private:
  engine::Routine Float();
};
