/*
 * Starts a routine on enable that checks the sound setting and the source only after the delay has
 * passed.
 */
#include "services/sfx_on_enable.h"

#include "core/globals.h"
#include "engine/audio.h"

void SfxOnEnable::onEnable() {
  if (clip) startRoutine(PlayLater());
}

engine::Routine SfxOnEnable::PlayLater() {
  if (delay > 0) co_await engine::seconds(delay);
  auto* source = getComponent<engine::AudioSource>();
  if (!Globals::isSoundOn || !source || source->isPlaying()) co_return;
  source->clip = clip;
  source->play();
}
