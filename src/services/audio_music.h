#pragma once
// A simple music player that follows the saved sound state every frame.

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/reflect.h"

class Audio : public engine::Component {
 public:
  static engine::Ref<engine::AudioSource> _audioSource;
  static engine::Ref<Audio> instance;

  void PlayMusic();
  void StopMusic();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<Audio>& t) {
    t.method("PlayMusic", &Audio::PlayMusic).method("StopMusic", &Audio::StopMusic);
  }
};
