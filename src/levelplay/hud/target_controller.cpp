/*
 * Plays the target pop-up as a chain: AnimateInto grows it, AnimateOut shrinks it, and
 * DeActivatePanel hides it and opens the level for play. Each tween's completion starts the next
 * stage.
 */
#include "levelplay/hud/target_controller.h"

#include "engine/i18n.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "levelplay/main_game_controller.h"

void TargetController::AnimateInto(std::string _msg) {
  if (target) target->text = engine::Loc::get("GameScene.Target");
  if (targetText) targetText->text = _msg;
  engine::TweenOptions o = engine::TweenOptions::with(0.2f, engine::Ease::OutBounce);
  // The stage is looked up by name, so the string must match the one registered in reflect.
  o.onComplete = engine::Tween::call(&gameObject(), "AnimateOut");
  engine::Tween::scaleTo(&gameObject(), {1, 1, 1}, 0.8f, o);
}

void TargetController::AnimateOut() {
  engine::TweenOptions o = engine::TweenOptions::with(1.5f, engine::Ease::InBounce);
  o.onComplete = engine::Tween::call(&gameObject(), "DeActivatePanel");
  engine::Tween::scaleTo(&gameObject(), {0.01f, 0.01f, 0.01f}, 0.8f, o);
}

void TargetController::DeActivatePanel() {
  gameObject().setActive(false);
  engine::GameObject* gc = engine::findObject("GameController");
  if (!gc) gc = engine::findWithTag("GameController");
  auto* mgc = gc ? gc->getComponent<MainGameController>() : nullptr;
  if (!mgc) return;
  // The wall goes and pausing is allowed only once the pop-up has closed.
  if (mgc->wall) mgc->wall->setActive(false);
  mgc->enablePauseButton = true;
}
