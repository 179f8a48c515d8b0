#pragma once
// Scrolls the picture of its sprite renderer vertically at a steady speed.

#include "engine/object.h"
#include "engine/reflect.h"

class TextureScroller : public engine::Component {
 public:
  float offset = 0;  // kept within [0, 1): the picture wraps, and a small number stays exact
  float damper = 5;  // texture units per second

  void lateUpdate() override;

  static void reflect(engine::TypeBuilder<TextureScroller>& t) {
    t.field("offset", &TextureScroller::offset).field("damper", &TextureScroller::damper);
  }
};
