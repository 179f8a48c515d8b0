/*
 * Scrolls the texture vertically, subtracting the floor so that 1.25 wraps to 0.25 and -0.25 to
 * 0.75.
 */
#include "services/texture_scroller.h"

#include <cmath>

#include "engine/render.h"
#include "engine/time.h"

void TextureScroller::lateUpdate() {
  offset += damper * engine::Time::deltaTime();
  offset -= std::floor(offset);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->textureOffset = {0, offset};
}
