/*
 * Carries one background track from scene to scene and silences it by muting, not stopping. awake
 * settles which instance is live, start applies the saved state and begins playback, and
 * setSoundOn later changes the preference, the global flag and the mute together.
 */
#include "services/bg_sound_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "engine/scene.h"

engine::Ref<BgSoundController> BgSoundController::_instance;

void BgSoundController::awake() {
  bgAudioSource = getComponent<engine::AudioSource>();
  if (_instance && _instance.get() != this) {
    // A later scene's copy: the music already playing must go on undisturbed.
    duplicate_ = true;
    if (bgAudioSource) bgAudioSource->stop();
    engine::destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

void BgSoundController::start() {
  // A copy marked in awake must not start a second track.
  if (duplicate_) return;
  if (engine::Prefs::hasKey(keys::soundState)) {
    if (engine::Prefs::getInt(keys::soundState) == 1) {
      Globals::isSoundOn = false;
      MuteSound();
    } else {
      Globals::isSoundOn = true;
      UnMuteSound();
    }
  }
  // Playback starts even when muted, so a later unmute alone brings the music back.
  if (bgAudioSource && bgAudioSource->clip && !bgAudioSource->isPlaying()) bgAudioSource->play();
}

void BgSoundController::MuteSound() {
  // Buttons may be wired to a scene's own copy, so the call is redirected to the surviving
  // instance.
  BgSoundController* live = _instance ? _instance.get() : this;
  if (live->bgAudioSource) live->bgAudioSource->setMute(true);
}

void BgSoundController::UnMuteSound() {
  BgSoundController* live = _instance ? _instance.get() : this;
  if (live->bgAudioSource) live->bgAudioSource->setMute(false);
}

void BgSoundController::setSoundOn(bool on) {
  engine::Prefs::setInt(keys::soundState, on ? 0 : 1);
  Globals::isSoundOn = on;
  BgSoundController* live = _instance.get();
  if (!live) {
    if (engine::GameObject* g = engine::findObject("BG_SoundObject")) live = g->getComponent<BgSoundController>();
  }
  // The preference and flag are already written, so a later start still picks up the choice.
  if (!live) return;
  if (on) {
    live->UnMuteSound();
  } else {
    live->MuteSound();
  }
}

bool BgSoundController::savedSoundOn() { return engine::Prefs::getInt(keys::soundState, 0) != 1; }
