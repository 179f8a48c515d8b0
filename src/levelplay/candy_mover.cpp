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
  if (CustomerController* chosen = stations::lastCustomerWhere(&CustomerController::isCloseEnoughToCandy)) {
    chosen->receiveCandy();
    CandyController::availableCandy -= 1;
  }
  engine::destroy(&gameObject());
}
