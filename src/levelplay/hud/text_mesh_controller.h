#pragma once
// Floating text (coins earned, bonus): grows, drifts up, then removes itself.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class TextMeshController : public engine::Component {
 public:
  std::string myText;  // set by the creator right after instantiating
  engine::Vec3 startingSize{1, 1, 1};

  void start() override;

  static void reflect(engine::TypeBuilder<TextMeshController>& t) {
    t.field("myText", &TextMeshController::myText).field("startingSize", &TextMeshController::startingSize);
  }

 private:
  engine::Routine Float();
};
