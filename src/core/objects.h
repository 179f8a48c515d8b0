#pragma once
// Small things every part of a level does to scene objects.

#include "engine/asset_types.h"
#include "engine/object.h"

namespace core {

// Switches the object's box collider (presses and rays pass through it while off).
void setCollider(engine::GameObject* g, bool on);
// A device's own source: the clip is set, and it plays only when sound is on and nothing
// plays there yet (a sound asked for meanwhile is dropped).
void playOn(engine::GameObject* source, const engine::Sound& clip);

}  // namespace core
