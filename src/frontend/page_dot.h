#pragma once
// One dot under a paged level map: lit while its page shows, and a tap on it slides the map
// there. Needs a Button (method OnClicked) and a BoxCollider on the same object.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class PageDot : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pager;  // carries the LevelScreenMovementController; unset: "Pager"
  int page = 0;                           // 0-based
  engine::Sprite onSprite, offSprite;

  void OnClicked();
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<PageDot>& t) {
    t.field("pager", &PageDot::pager)
        .field("page", &PageDot::page, engine::notNegative("a page"))
        .field("onSprite", &PageDot::onSprite)
        .field("offSprite", &PageDot::offSprite)
        .method("OnClicked", &PageDot::OnClicked);
  }
};
