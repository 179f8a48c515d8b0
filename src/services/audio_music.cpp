/*
 * Polls the preference each frame, stopping the shared source when it is 1 and otherwise playing
 * it.
 */
#include "services/audio_music.h"

#include "core/saved_keys.h"
#include "engine/prefs.h"

engine::Ref<engine::AudioSource> Audio::_audioSource;
engine::Ref<Audio> Audio::instance;

void Audio::awake() { _audioSource = getComponent<engine::AudioSource>(); }

void Audio::update() {
  instance = this;
  if (engine::Prefs::getInt(keys::soundState) == 1) {
    StopMusic();
  } else {
    PlayMusic();
  }
}

void Audio::PlayMusic() {
  // Runs every frame, so without the isPlaying test play would be called again throughout the
  // track.
  if (_audioSource && !_audioSource->isPlaying()) _audioSource->play();
}

void Audio::StopMusic() {
  if (_audioSource) _audioSource->stop();
}
