#pragma once
// A second, simpler coin and gem display of the main menu.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class MainPageController : public engine::Component {
 public:
  engine::Ref<engine::Label> coinLable;
  engine::Ref<engine::Label> gemsLable;
  engine::Ref<engine::GameObject> mainPageBg;

  void ClearStatus();  // deletes every saved key
  void start() override;

  static void reflect(engine::TypeBuilder<MainPageController>& t) {
    t.field("coinLable", &MainPageController::coinLable)
        .field("gemsLable", &MainPageController::gemsLable)
        .field("mainPageBg", &MainPageController::mainPageBg)
        .method("ClearStatus", &MainPageController::ClearStatus);
  }
};
