#include "services/level_load.h"

#include "engine/scene.h"

bool LevelLoad::appInBackground = true;
int LevelLoad::AdsCounter = 0;

void LevelLoad::Level2Load() {
  if (!LevelName.empty()) engine::SceneManager::loadScene(LevelName);
}
