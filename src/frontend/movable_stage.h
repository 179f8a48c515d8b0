#pragma once
// The panel that carries a map's pages; false while a page slide runs.

#include "engine/object.h"
#include "engine/reflect.h"

class MovableStage : public engine::Component {
 public:
  bool canSlidethis = true;
  void OnSlideComplete() { canSlidethis = true; }
  static void reflect(engine::TypeBuilder<MovableStage>& t) {
    t.field("canSlidethis", &MovableStage::canSlidethis).method("OnSlideComplete", &MovableStage::OnSlideComplete);
  }
};
