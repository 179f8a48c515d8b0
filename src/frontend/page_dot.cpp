/*
 * Mirrors the pager's slotNo in the dot's sprite each frame and passes a tap on to the pager.
 */
#include "frontend/page_dot.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "frontend/level_screen_movement_controller.h"
#include "services/screen_helpers.h"

namespace {
LevelScreenMovementController* pagerOf(const engine::Ref<engine::GameObject>& g) {
  return g ? g->getComponent<LevelScreenMovementController>() : nullptr;
}
}  // namespace

void PageDot::OnClicked() {
  LevelScreenMovementController* p = pagerOf(pager);
  // A tap on the dot of the current page does nothing, not even a sound.
  if (!p || p->slotNo == page) return;
  screens::playButtonSound(screens::findButtonSoundObject());
  p->ShowPage(page);
}

void PageDot::start() {
  if (!pager) pager = engine::findObject("Pager");
}

void PageDot::update() {
  LevelScreenMovementController* p = pagerOf(pager);
  auto* r = getComponent<engine::SpriteRenderer>();
  if (!p || !r) return;
  const engine::Sprite& s = p->slotNo == page ? onSprite : offSprite;
  // An unset sprite leaves the present one in place.
  if (s && r->sprite != s) r->sprite = s;
}
