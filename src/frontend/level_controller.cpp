#include "frontend/level_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "frontend/level_block.h"
#include "frontend/level_block_controller.h"
#include "services/screen_helpers.h"

void LevelController::start() {
  // This is the fallback for a theme with no saved progress, so its first level is open.
  maxUnlockLevel = 1;
  GetMaxUnlockLevel();
  RefreshLevelPanel();
}

void LevelController::GetMaxUnlockLevel() { maxUnlockLevel = frontend::loadMaxUnlockLevel(maxUnlockLevel); }

void LevelController::RefreshLevelPanel() {
  int n = Globals::_maxUnlockedLevel;
  for (size_t i = 0; i < allLevelList.size(); ++i) {
    if (!allLevelList[i]) continue;
    // The list is zero-based: with n = 3, indexes 0 to 2 become active. The position in the list
    // decides, not the block's lvlNo.
    if (auto* b = allLevelList[i]->getComponent<LevelBlock>()) b->isLevelActive = static_cast<int>(i) < n;
  }
  if (coinText) coinText->text = screens::formatBalance(Globals::_totalGameCoin);
  if (gemsText) gemsText->text = screens::formatBalance(Globals::_totalGameGems);
}

void LevelController::update() {
  // Back to where the list was opened from: theme selection, or the equipment or interior
  // screen whose Play opened it.
  if (!screens::takeBackKey()) return;
  std::string from = engine::SceneManager::previousSceneName();
  engine::SceneManager::loadScene(
      from == "KitchenEquipmentUpgrade" || from == "KitchenInteriorUpgrade" ? from : "SelectTheme");
}

void LevelController::onClickeToLevel(engine::GameObject* level) {
  LevelBlock* b = level ? level->getComponent<LevelBlock>() : nullptr;
  if (!b || !b->isLevelActive) return;
  int theme = Globals::currentTheme;
  // A theme without a record or without its play scene has nothing to enter.
  if (!screens::themePlayable(theme)) return;
  engine::Prefs::setString(keys::gameMode, keys::modeCareer);
  Globals::currentLavel = b->lvlNo;
  engine::SceneManager::loadScene(screens::playScene(theme));
}
