/*
 * Lights as many child stars as the count asks for, restarts their scale tweens and reports to the
 * panel above.
 */
#include "levelplay/hud/star_handler.h"

#include <algorithm>

#include "engine/ui.h"
#include "levelplay/hud/game_ui_controller.h"

void StarHandler::SetStarHere(int _count) {
  _thisCount = _count;
  // With three children, 5 lights 3 and -1 none; the panel still gets the unclamped count.
  int n = std::clamp(_count, 0, std::min(3, gameObject().childCount()));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* star = gameObject().child(i);
    star->setActive(true);
    if (auto* tween = star->getComponent<engine::TweenScale>()) {
      tween->setEnabled(true);
      tween->resetToBeginning();
      tween->playForward();
    }
  }
  if (auto* panel = gameObject().getComponentInParent<GameUIController>()) panel->OnStarsShown(_count);
}

void StarHandler::SetStarNow() { SetStarHere(_thisCount); }
