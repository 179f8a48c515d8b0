#pragma once
// One level of the list-style map ("LevelScene").

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"

class LevelBlock : public engine::Component {
 public:
  int lvlNo = 1;
  bool isLevelActive = false;
  engine::Ref<engine::GameObject> disableSprite;  // the lock look
  int startTaken = 0;
  std::vector<int> availableProducts;

  void OnClicked();  // the block's button: hands the tap to the map's LevelController
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LevelBlock>& t) {
    t.field("lvlNo", &LevelBlock::lvlNo, engine::between(1, 1000, "a level"))
        .field("disableSprite", &LevelBlock::disableSprite)
        .field("startTaken", &LevelBlock::startTaken, engine::between(0, 3, "stars"))
        .field("availableProducts", &LevelBlock::availableProducts)
        .method("OnClicked", &LevelBlock::OnClicked);
  }
};
