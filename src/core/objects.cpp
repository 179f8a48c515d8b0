/*
 * Helpers that do nothing when the object or the component they need is missing.
 */
#include "core/objects.h"

#include "core/globals.h"
#include "engine/audio.h"
#include "engine/physics.h"

namespace core {

void setCollider(engine::GameObject* g, bool on) {
  if (!g) return;
  if (auto* c = g->getComponent<engine::BoxCollider>()) c->setEnabled(on);
}

void playOn(engine::GameObject* source, const engine::Sound& clip) {
  if (!source || !clip) return;
  auto* audio = source->getComponent<engine::AudioSource>();
  if (!audio) return;
  // Assigned even when sound is off or the source is busy; only the start of playback is skipped.
  audio->clip = clip;
  if (Globals::isSoundOn && !audio->isPlaying()) audio->play();
}

}  // namespace core
