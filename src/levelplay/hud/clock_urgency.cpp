/*
 * Checks the level clock each frame and, while urgent, colours the text and beats once for each
 * new value of gameTime. beatAt_ remembers the last value beaten, so the many frames within one
 * second start a single tween and tick. The calm colour is taken from the label in start.
 */
#include "levelplay/hud/clock_urgency.h"

#include "core/globals.h"
#include "core/level_flags.h"
#include "core/saved_keys.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "levelplay/main_game_controller.h"

void ClockUrgency::start() {
  if (time) calm_ = time->color;
  gameController_ = engine::findWithTag("GameController");
}

void ClockUrgency::update() {
  auto* mgc = gameController_ ? gameController_->getComponent<MainGameController>() : nullptr;
  // gameTime counts whole seconds left (it shows one more while a part of a second is left).
  int left = MainGameController::gameTime;
  bool counting = mgc && mgc->isTimeMode && mgc->startGamePlay && MainGameController::gameMode == keys::modeCareer &&
                  !HelpHandControllerStatics::isThisTutorial;
  // With lastSeconds at 10 this covers the values 9 down to 0.
  bool urgent = counting && !MainGameController::gameIsFinished && left >= 0 && left < lastSeconds;
  if (time) time->color = urgent ? urgentColor : calm_;
  if (!urgent) {
    // No urgent second equals -1, so the next urgent spell beats at once.
    beatAt_ = -1;
    return;
  }
  if (left == beatAt_) return;
  beatAt_ = left;
  engine::Tween::scaleFrom(&gameObject(), {1.22f, 1.22f, 1}, 0.4f,
                           engine::TweenOptions::with(0, engine::Ease::OutCubic));
  auto* src = getComponent<engine::AudioSource>();
  if (tickSfx && Globals::isSoundOn && src && !src->isPlaying()) {
    src->clip = tickSfx;
    src->play();
  }
}
