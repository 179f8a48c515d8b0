/*
 * Adds the helping hand's behaviour and the glass's finished look to TimedMachine's working cycle.
 */
#include "stations/serve_ready_machine.h"

#include "engine/scene.h"
#include "stations/station_pattern.h"

void ServeReadyMachine::awake() { helpingHand = engine::findObject("HelpHand"); }

void ServeReadyMachine::update() {
  TimedMachine::update();
  // While it works the hand stays out of the way.
  if (isOn && helpingHand && !hidesHandOnlyInTutorial) stations::setHandVisible(false);
}

void ServeReadyMachine::onWorking(bool on) {
  if (on && helpingHand && (!hidesHandOnlyInTutorial || stations::isTutorial())) stations::setHandVisible(false);
}

void ServeReadyMachine::onDone(engine::GameObject& glass) {
  if (auto* g = glass.getComponent<ServeReadyGlass>(); g && g->afterSprite) stations::setSprite(&glass, g->afterSprite);
  if (helpingHand) stations::machineStep();
}
