/*
 * Plays the tap sound if asked, then loads the named scene; an empty name loads nothing.
 */
#include "services/level_load.h"

#include "engine/scene.h"
#include "services/screen_helpers.h"

bool LevelLoad::appInBackground = true;
int LevelLoad::AdsCounter = 0;

void LevelLoad::Level2Load() {
  if (buttonSound) screens::playButtonSound(screens::findButtonSoundObject());
  if (!LevelName.empty()) engine::SceneManager::loadScene(LevelName);
}
