/*
 * Loads the scene called LevelName, unless that is empty, after playing the button sound when
 * buttonSound is set.
 */
#include "frontend/level_load.h"

#include "engine/scene.h"
#include "frontend/screen_helpers.h"

bool LevelLoad::appInBackground = true;
int LevelLoad::AdsCounter = 0;

void LevelLoad::Level2Load() {
  if (buttonSound) frontend::playButtonSound(frontend::findButtonSoundObject());
  if (!LevelName.empty()) engine::SceneManager::loadScene(LevelName);
}
