#include "frontend/level_slot.h"

#include "engine/scene.h"
#include "services/screen_helpers.h"

void LevelSlot::awake() { buttonSoundObject = frontend::findButtonSoundObject(); }

void LevelSlot::OnBackClicked() {
  frontend::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("SelectTheme");
}
