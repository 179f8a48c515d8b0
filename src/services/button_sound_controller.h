#pragma once
// Button taps and the level-locked sound: one live instance ("ButtonSoundObject") kept across
// scene loads.

#include "engine/asset_types.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/reflect.h"

class ButtonSoundController : public engine::Component {
 public:
  static engine::Ref<ButtonSoundController> _instance;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::Sound buttonSound;
  engine::Sound levelLockSound;

  void PlayButtonSound();
  void PlayLevelUnlockSOund();  // the level-locked sound

  // Plays the button sound through the object `holder` (normally the scene's "ButtonSoundObject",
  // looked up when null); quiet when there is none.
  static void playButtonSoundOn(engine::GameObject* holder = nullptr);

  void awake() override;

  static void reflect(engine::TypeBuilder<ButtonSoundController>& t) {
    t.field("buttonSound", &ButtonSoundController::buttonSound)
        .field("levelLockSound", &ButtonSoundController::levelLockSound)
        .method("PlayButtonSound", &ButtonSoundController::PlayButtonSound)
        .method("PlayLevelUnlockSOund", &ButtonSoundController::PlayLevelUnlockSOund);
  }
};
