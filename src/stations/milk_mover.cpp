/*
 * Keeps a milk packet under the finger while the button is held, then offers it once when no
 * pointer is down and destroys it.
 */
#include "stations/milk_mover.h"

#include "core/level_flags.h"
#include "engine/scene.h"
#include "stations/station_pattern.h"

void MilkMover::update() {
  // The packet lives on for 0.1 s after its drop; used_ keeps it from being carried or offered
  // again in that time.
  if (used_) return;
  if (stations::buttonHeld()) {
    isDragging = true;
    stations::setItemInHand(true);
    FollowDelivery();
  } else if (!stations::anyPointerDown() && isDragging) {
    CheckForDelivery();
  }
}

void MilkMover::FollowDelivery() {
  transform().setPosition(stations::carriedAt(0, 0, -1.1f));
  gameObject().setTag("deliverySideRequest");
  stations::liftForCarry(&gameObject(), true);
  SideRequestsControllerStatics::canDeliverSideRequest = true;
}

void MilkMover::CheckForDelivery() {
  stations::setItemInHand(false);
  isDragging = false;
  used_ = true;
  stations::handOver(productId);
  // Taken or not, the packet is used up; customers stop measuring their reach to it.
  SideRequestsControllerStatics::canDeliverSideRequest = false;
  engine::destroy(&gameObject(), 0.1f);
}

// A reset counts as letting go: the packet is offered and used up.
void MilkMover::ResetThis() { CheckForDelivery(); }
