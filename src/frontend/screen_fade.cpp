#include "frontend/screen_fade.h"

#include <algorithm>

#include "engine/render.h"
#include "engine/time.h"
#include "engine/tween.h"

void ScreenFade::onEnable() { elapsed_ = 0; }

void ScreenFade::update() {
  // Real time: a screen opened from a paused level still fades.
  elapsed_ += engine::Time::unscaledDeltaTime();
  float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->color.a = 1.0f - engine::ease(engine::Ease::OutQuad, t);
  if (t >= 1.0f) gameObject().setActive(false);
}
