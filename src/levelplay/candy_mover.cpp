#include "levelplay/candy_mover.h"

#include "engine/scene.h"
#include "levelplay/candy_controller.h"
#include "levelplay/customer_controller.h"
#include "stations/station_pattern.h"

void CandyMover::update() {
  if (gameObject().destroyRequested()) return;
  if (stations::buttonHeld() && canGetDragged) transform().setPosition(stations::carriedAt(0, 0, -0.5f));
  if (stations::anyPointerDown()) return;
  canGetDragged = false;
  CandyController::canDeliverCandy = false;
  CustomerController* chosen = nullptr;
  for (engine::GameObject* g : engine::findAllWithTag("customer")) {
    auto* c = g->getComponent<CustomerController>();
    if (c && c->isCloseEnoughToCandy) chosen = c;  // the last one in the scene's list
  }
  if (chosen) {
    chosen->receiveCandy();
    CandyController::availableCandy -= 1;
  }
  engine::destroy(&gameObject());
}
