/*
 * While the button is held the candy follows the pointer; once no pointer is down it goes to the
 * last customer flagged in reach, if there is one, and is destroyed.
 */
#include "levelplay/candy_mover.h"

#include "core/pointer.h"
#include "engine/scene.h"
#include "levelplay/candy_controller.h"
#include "levelplay/customer_controller.h"

void CandyMover::update() {
  // A candy already due for destruction must not be delivered twice.
  if (gameObject().destroyRequested()) return;
  if (core::buttonHeld() && canGetDragged) transform().setPosition(core::carriedAt(0, 0, -0.5f));
  if (core::anyPointerDown()) return;
  canGetDragged = false;
  CandyController::canDeliverCandy = false;
  if (CustomerController* chosen = CustomerController::lastInReach(&CustomerController::isCloseEnoughToCandy)) {
    chosen->receiveCandy();
    CandyController::availableCandy -= 1;
  }
  engine::destroy(&gameObject());
}
