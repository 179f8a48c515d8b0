/*
 * Plays one-shot effects through a single surviving audio source, gated by the global sound flag.
 * The first awake claims the instance, and the play methods forward to it from any other copy.
 */
#include "services/button_sound_controller.h"

#include "core/globals.h"
#include "engine/scene.h"

engine::Ref<ButtonSoundController> ButtonSoundController::_instance;

void ButtonSoundController::awake() {
  // A later copy leaves before it fetches an audio source, which is why the play methods must go
  // through the live instance.
  if (_instance && _instance.get() != this) {
    engine::destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::SceneManager::dontDestroyOnLoad(&gameObject());
  buttonAudioSource = getComponent<engine::AudioSource>();
}

void ButtonSoundController::PlayButtonSound() {
  // A copy found in a freshly loaded scene hands over to the live instance.
  ButtonSoundController* live = _instance ? _instance.get() : this;
  if (!Globals::isSoundOn || !live->buttonAudioSource || !live->buttonSound) return;
  live->buttonAudioSource->playOneShot(live->buttonSound);
}

void ButtonSoundController::PlayLevelUnlockSOund() {
  ButtonSoundController* live = _instance ? _instance.get() : this;
  if (!Globals::isSoundOn || !live->buttonAudioSource || !live->levelLockSound) return;
  live->buttonAudioSource->playOneShot(live->levelLockSound);
}

void ButtonSoundController::playButtonSoundOn(engine::GameObject* holder) {
  if (!holder) holder = engine::findObject("ButtonSoundObject");
  ButtonSoundController* c = holder ? holder->getComponent<ButtonSoundController>() : nullptr;
  // Without a holder or a controller on it, the surviving instance is the last resort.
  if (!c) c = _instance.get();
  if (c) c->PlayButtonSound();
}
