/*
 * Plays a clip by index, ignoring the call when the index is out of range or the source is busy.
 */
#include "services/sfx_player.h"

#include "core/globals.h"
#include "engine/audio.h"

void SfxPlayer::playSfx(int index) {
  if (index < 0 || index >= static_cast<int>(Sfx.size()) || !Globals::isSoundOn) return;
  auto* source = getComponent<engine::AudioSource>();
  if (!source || source->isPlaying()) return;
  source->clip = Sfx[static_cast<size_t>(index)];
  source->play();
}
