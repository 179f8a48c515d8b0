#pragma once
// The label under a paged level map that says which levels the page shows: "16 – 30  /  30".

#include "engine/object.h"
#include "engine/reflect.h"

class PageRange : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pager;  // carries the LevelScreenMovementController; unset: "Pager"
  int levels = 30;

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<PageRange>& t) {
    t.field("pager", &PageRange::pager).field("levels", &PageRange::levels, engine::positive("levels", 1000));
  }

 private:
  int shown_ = -1;
};
