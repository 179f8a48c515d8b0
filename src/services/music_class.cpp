/*
 * Applies the saved sound state to a music source and its two button looks at start. PlayMusic1
 * and StopMusic1 then change playback, look, preference and global flag together.
 */
#include "services/music_class.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/prefs.h"

engine::Ref<MusicClass> MusicClass::instance;

void MusicClass::Show(bool onLook) {
  // The two objects are opposites, and either may be left unset.
  if (soundon) soundon->setActive(onLook);
  if (soundoff) soundoff->setActive(!onLook);
}

void MusicClass::start() {
  audios = getComponent<engine::AudioSource>();
  instance = this;
  if (engine::Prefs::getInt(keys::soundState) == 1) {
    Show(false);
    if (audios) audios->pause();
  } else {
    Show(true);
    if (audios) audios->play();
  }
}

void MusicClass::PlayMusic() {
  if (audios) audios->play();
  Show(false);
}

void MusicClass::StopMusic() {
  if (audios) audios->setMute(true);
  Show(true);
  engine::Prefs::setInt("soundint", 0);
}

void MusicClass::PlayMusic1() {
  if (audios) audios->play();
  Show(true);
  engine::Prefs::setInt(keys::soundState, 0);
  Globals::isSoundOn = true;
}

void MusicClass::StopMusic1() {
  if (audios) {
    audios->pause();
    audios->stop();
  }
  Show(false);
  // Saved as 1 for off, the value start tests to stay silent in the next scene or run.
  engine::Prefs::setInt(keys::soundState, 1);
  Globals::isSoundOn = false;
}
