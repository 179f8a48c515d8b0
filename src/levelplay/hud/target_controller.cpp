/*
 * Plays a card in and out by a chain of tweens, each calling the next method by name when it ends:
 * AnimateInto, AnimateOut, DeActivatePanel. A tap takes the short way through Close to the same
 * last step, which gives the kitchen back to the player. closing_ keeps the two ways apart.
 */
#include "levelplay/hud/target_controller.h"

#include "engine/i18n.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "levelplay/main_game_controller.h"

void TargetController::AnimateInto(std::string _msg, const std::string& titleKey) {
  if (target) target->text = engine::Loc::get(titleKey);
  if (targetText) targetText->text = _msg;
  closing_ = false;
  shown_ = true;
  engine::TweenOptions o = engine::TweenOptions::with(0.2f, engine::Ease::OutBounce);
  o.onComplete = engine::Tween::call(&gameObject(), "AnimateOut");
  engine::Tween::scaleTo(&gameObject(), {1, 1, 1}, 0.8f, o);
}

void TargetController::AnimateOut() {
  // Once Close has begun, the slow shrink must not start over the quick one.
  if (closing_) return;
  engine::TweenOptions o = engine::TweenOptions::with(1.5f, engine::Ease::InBounce);
  o.onComplete = engine::Tween::call(&gameObject(), "DeActivatePanel");
  engine::Tween::scaleTo(&gameObject(), {0.01f, 0.01f, 0.01f}, 0.8f, o);
}

// A tap while the card is up is the player wanting to play: the card goes at once, quickly,
// and the kitchen takes presses again as it would after the card's own time.
void TargetController::update() {
  if (!shown_ || closing_) return;
  bool tapped = engine::Input::getMouseButtonDown(0);
  // Only a touch that begins now counts, not a finger already resting there.
  if (!tapped && engine::Input::touchCount() > 0)
    tapped = engine::Input::getTouch(0).phase == engine::TouchPhase::Began;
  if (tapped) Close();
}

void TargetController::Close() {
  if (!shown_ || closing_) return;
  closing_ = true;
  // Otherwise the tween still running would scale the card against the new one.
  engine::Tween::stopAll(&gameObject());
  engine::TweenOptions o = engine::TweenOptions::with(0, engine::Ease::InQuad);
  o.onComplete = engine::Tween::call(&gameObject(), "DeActivatePanel");
  engine::Tween::scaleTo(&gameObject(), {0.01f, 0.01f, 0.01f}, 0.25f, o);
}

void TargetController::DeActivatePanel() {
  shown_ = false;
  gameObject().setActive(false);
  engine::GameObject* gc = engine::findObject("GameController");
  if (!gc) gc = engine::findWithTag("GameController");
  auto* mgc = gc ? gc->getComponent<MainGameController>() : nullptr;
  // The card is hidden by now; without a controller only the wall and the pause button stay as
  // they were.
  if (!mgc) return;
  if (mgc->wall) mgc->wall->setActive(false);
  mgc->enablePauseButton = true;
}
