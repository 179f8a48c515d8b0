/*
 * Plays the button sound and returns to the SelectTheme scene when Back is tapped.
 */
#include "frontend/level_slot.h"

#include "engine/scene.h"
#include "services/screen_helpers.h"

void LevelSlot::awake() { buttonSoundObject = screens::findButtonSoundObject(); }

void LevelSlot::OnBackClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("SelectTheme");
}
