/*
 * Starts the cooking once an egg lands, and supplies the finished look and scale.
 */
#include "stations/shakshuka_mover.h"

#include "stations/station_pattern.h"

void ShakshukaMover::OnEggMixed() {
  eggMixed = true;
  if (stations::isTutorial()) stations::setHandVisible(false);
  startRoutine(ProcessEgg());
}

engine::Routine ShakshukaMover::ProcessEgg() { co_await cook(true); }

void ShakshukaMover::showCooked() {
  state = 2;
  // Index 2 is the third sprite; a shorter list leaves the current picture in place.
  if (stateSprite.size() > 2) stations::setSprite(&gameObject(), stateSprite[2]);
  transform().setLocalScale(doneScale);
}

void ShakshukaMover::returnAfterMissedServe() {
  if (_parent) backOnPan.apply(gameObject(), *_parent);
}
