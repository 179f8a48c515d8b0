/*
 * Shows a level's number and lock, and passes a tap to the LevelController found among its parents
 * or, failing that, among the active scene's objects.
 */
#include "frontend/level_block.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "frontend/level_controller.h"

void LevelBlock::start() {
  // The block's number is its first label.
  if (auto* label = gameObject().getComponentInChildren<engine::Label>(true)) label->text = std::to_string(lvlNo);
}

void LevelBlock::update() {
  // LevelController::RefreshLevelPanel() writes isLevelActive; polling it here means the order of
  // the two start() calls does not matter.
  if (disableSprite) disableSprite->setActive(!isLevelActive);
}

void LevelBlock::OnClicked() {
  LevelController* c = gameObject().getComponentInParent<LevelController>();
  if (!c) {
    for (engine::GameObject* g : engine::SceneManager::activeScene()->objects()) {
      if ((c = g->getComponent<LevelController>())) break;
    }
  }
  if (c) c->onClickeToLevel(&gameObject());
}
