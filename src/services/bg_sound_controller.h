#pragma once
// The background music: one live instance ("BG_SoundObject") kept across scene loads.

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/reflect.h"

class BgSoundController : public engine::Component {
 public:
  static engine::Ref<BgSoundController> _instance;
  engine::Ref<engine::AudioSource> bgAudioSource;

  void MuteSound();
  void UnMuteSound();

  // The one sound switch every toggle shares: writes "soundstate" (1 = off, 0 = on), mirrors it
  // in Globals::isSoundOn and mutes or unmutes the live music.
  static void setSoundOn(bool on);
  // The saved state: false only when "soundstate" is 1 (absent = on).
  static bool savedSoundOn();

  void awake() override;
  void start() override;

  static void reflect(engine::TypeBuilder<BgSoundController>& t) {
    t.method("MuteSound", &BgSoundController::MuteSound).method("UnMuteSound", &BgSoundController::UnMuteSound);
  }

 private:
  bool duplicate_ = false;
};
