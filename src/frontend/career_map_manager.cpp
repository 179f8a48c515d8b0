/*
 * Reads the saved career progress on waking, then turns a tap into either a level start or a
 * return to the menu.
 */
#include "frontend/career_map_manager.h"

#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "frontend/career_level_setup.h"

int CareerMapManager::userLevelAdvance = 0;

void CareerMapManager::awake() {
  canTap = true;
  userLevelAdvance = engine::Prefs::getInt(keys::userLevelAdvance);
}

void CareerMapManager::start() { engine::Screen::setSleepTimeout(-1); }

engine::Routine CareerMapManager::onTap(engine::GameObject* hit) {
  if (hit->compareTag("levelSelectionItem")) {
    auto* level = hit->getComponent<CareerLevelSetup>();
    if (!level) co_return;
    canTap = false;
    playSfx(menuTap);
    // A separate routine, so the animation runs during the wait below.
    startRoutine(animateButton(hit));
    // Must precede the load: ClassicLevelSetup::awake reads the saved level ID.
    level->saveCareerKeys();
    co_await engine::seconds(0.25f);
    engine::SceneManager::loadScene(tapscreen::kPlayScene);
  } else if (hit->name() == "BackButton") {
    co_await backToMenu(hit, menuTap);
  }
}
