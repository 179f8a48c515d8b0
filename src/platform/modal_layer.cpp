/*
 * Moves the modal's cameras to the head of the engine's camera list.
 */
#include "platform/modal_layer.h"

#include <algorithm>

#include "engine/engine.h"

namespace platform {

void bringModalCamerasToFront(engine::Camera* ui, engine::Camera* world) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return;
  auto& cams = e->cameras();
  // Each insert lands at the front, so ui, handled last, ends up ahead of world.
  for (engine::Camera* c : {world, ui}) {
    if (!c) continue;
    auto it = std::find(cams.begin(), cams.end(), c);
    if (it == cams.end()) continue;
    cams.erase(it);
    cams.insert(cams.begin(), c);
  }
}

}  // namespace platform
