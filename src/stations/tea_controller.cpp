/*
 * Adds a lamp, the tutorial hand and a product number to the timed machine's cycle, through its
 * hooks.
 */
#include "stations/tea_controller.h"

#include "engine/scene.h"
#include "stations/direct_delivery_item.h"
#include "stations/station_pattern.h"

void TeaController::start() {
  TimedMachine::start();
  helpingHand = engine::findObject("HelpHand");
  if (machineLight) machineLight->setActive(false);
}

void TeaController::update() {
  TimedMachine::update();
  // Repeated in each frame of the work, so a hand shown meanwhile is hidden again.
  if (isOn && helpingHand) stations::setHandVisible(false);
}

void TeaController::onMade(engine::GameObject& glass) {
  // Made: the tea counts on the waste counter until a customer takes it.
  stations::addWaste(1);
  // This hook runs before Take, so the glass has its number before it can be served.
  if (auto* d = glass.getComponent<DirectDeliveryItem>()) d->productId = productId;
}

void TeaController::onWorking(bool on) {
  if (machineLight) machineLight->setActive(on);
  if (on && helpingHand) stations::setHandVisible(false);
}

void TeaController::onDone(engine::GameObject&) {
  if (helpingHand) stations::machineStep();
}
