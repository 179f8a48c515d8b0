#pragma once
// The first-play screen: up to four pages explaining the HUD, while the restaurant loads behind.

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"

class IndicatorController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectList;  // the pages
  int index = 0;
  std::shared_ptr<engine::AsyncOperation> asynchOperation;

  void OnNextButtonClicked();

  void start() override;
  void update() override;  // the back key: the page before, or from the first the level map

  static void reflect(engine::TypeBuilder<IndicatorController>& t) {
    t.field("objectList", &IndicatorController::objectList)
        .field("index", &IndicatorController::index, engine::notNegative("a page"))
        .method("OnNextButtonClicked", &IndicatorController::OnNextButtonClicked);
  }
};
