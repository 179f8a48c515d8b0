/*
 * Declares a scene component whose source is fetched in start, while the two look objects are
 * filled in through reflection.
 */
#pragma once
// A music player with its own on/off button looks.

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/reflect.h"

class MusicClass : public engine::Component {
 public:
  engine::Ref<engine::GameObject> soundon;
  engine::Ref<engine::GameObject> soundoff;
  engine::Ref<engine::AudioSource> audios;
  // Each start overwrites this, so it refers to the instance that started last.
  static engine::Ref<MusicClass> instance;

  void PlayMusic();
  void StopMusic();
  void PlayMusic1();
  void StopMusic1();

  void start() override;

  static void reflect(engine::TypeBuilder<MusicClass>& t) {
    t.field("soundon", &MusicClass::soundon)
        .field("soundoff", &MusicClass::soundoff)
        .method("PlayMusic", &MusicClass::PlayMusic)
        .method("StopMusic", &MusicClass::StopMusic)
        .method("PlayMusic1", &MusicClass::PlayMusic1)
        .method("StopMusic1", &MusicClass::StopMusic1);
  }

 private:
  // True shows soundon and hides soundoff; false does the reverse.
  void Show(bool onLook);
};
