/*
 * Shows the entries of objectList one at a time while the play scene loads behind them. start()
 * captions the pages, shows the first and starts the load; from then on index is the only record
 * of the page, moved forward by OnNextButtonClicked and back by update().
 */
#include "levelplay/hud/indicator_controller.h"

#include "core/globals.h"
#include "engine/i18n.h"
#include "engine/render.h"
#include "services/screen_helpers.h"

namespace {
const char* const kPageTexts[] = {"Tutorial.NoOfCustomers", "Tutorial.LevelNumber", "Tutorial.Score",
                                  "Tutorial.Target"};
}

void IndicatorController::start() {
  // kPageTexts has four keys, so a fifth page would keep its own text.
  for (size_t i = 0; i < objectList.size() && i < 4; ++i) {
    if (!objectList[i]) continue;
    if (auto* label = objectList[i]->getComponentInChildren<engine::Label>(true)) {
      label->text = engine::Loc::get(kPageTexts[i]);
    }
  }
  for (size_t i = 0; i < objectList.size(); ++i) {
    if (objectList[i]) objectList[i]->setActive(i == 0);
  }
  // The intro goes on to the level it was shown before.
  asynchOperation = engine::SceneManager::loadSceneAsync(screens::playScene(Globals::currentTheme));
  // Without this the loaded scene would replace the pages as soon as it was ready.
  if (asynchOperation) asynchOperation->allowSceneActivation = false;
}

void IndicatorController::update() {
  if (!screens::takeBackKey()) return;
  // Page 0 has none before it, so back leaves for the level map.
  if (index <= 0 || index >= static_cast<int>(objectList.size())) {
    engine::SceneManager::loadScene(screens::levelMapScene(1));
    return;
  }
  index -= 1;
  for (size_t i = 0; i < objectList.size(); ++i) {
    if (objectList[i]) objectList[i]->setActive(static_cast<int>(i) == index);
  }
}

void IndicatorController::OnNextButtonClicked() {
  index += 1;
  for (auto& page : objectList) {
    if (page) page->setActive(false);
  }
  if (index >= 0 && index < static_cast<int>(objectList.size())) {
    if (objectList[static_cast<size_t>(index)]) objectList[static_cast<size_t>(index)]->setActive(true);
    return;
  }
  // With four pages the last press makes index 4: the held load is let through, or started here if
  // there is none.
  if (asynchOperation) {
    asynchOperation->allowSceneActivation = true;
  } else {
    engine::SceneManager::loadScene(screens::playScene(Globals::currentTheme));
  }
}
