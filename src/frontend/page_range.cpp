/*
 * Rewrites the label with the page's first and last level whenever the pager's slotNo changes.
 */
#include "frontend/page_range.h"

#include <algorithm>
#include <string>

#include "engine/render.h"
#include "engine/scene.h"
#include "frontend/level_screen_movement_controller.h"

void PageRange::start() {
  if (!pager) pager = engine::findObject("Pager");
}

void PageRange::update() {
  auto* p = pager ? pager->getComponent<LevelScreenMovementController>() : nullptr;
  auto* label = getComponent<engine::Label>();
  // shown_ starts at -1, which is no page, so the first update with a pager and a label writes the
  // text.
  if (!p || !label || p->slotNo == shown_) return;
  shown_ = p->slotNo;
  int first = shown_ * p->noOfLevelPerSlot + 1;
  // A short last page is cut at the total: with 30 levels and 12 a page, page 2 reads 25 to 30,
  // not 36.
  int last = std::min(levels, first + p->noOfLevelPerSlot - 1);
  label->text = std::to_string(first) + " – " + std::to_string(last) + "  /  " + std::to_string(levels);
}
