#pragma once
// The list-style level map ("LevelScene"): unlocks the first levels, shows the balances and
// starts a tapped level of whichever theme is current.

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class LevelController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> allLevelList;  // in level order, each with a LevelBlock
  engine::Ref<engine::Label> coinText;
  engine::Ref<engine::Label> gemsText;
  int maxUnlockLevel = 1;

  void onClickeToLevel(engine::GameObject* level);
  void GetMaxUnlockLevel();
  void RefreshLevelPanel();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LevelController>& t) {
    t.field("allLevelList", &LevelController::allLevelList)
        .field("coinText", &LevelController::coinText)
        .field("gemsText", &LevelController::gemsText)
        .method("GetMaxUnlockLevel", &LevelController::GetMaxUnlockLevel)
        .method("RefreshLevelPanel", &LevelController::RefreshLevelPanel);
  }
};
