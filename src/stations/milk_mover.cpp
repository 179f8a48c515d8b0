#include "stations/milk_mover.h"

#include "core/level_flags.h"
#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"

void MilkMover::update() {
  if (used_) return;
  switch (stations::carryStep(gameObject(), isDragging, {{0, 0, -1.1f}}, true, true)) {
    case stations::CarryStep::Carried:
      FollowDelivery();
      break;
    case stations::CarryStep::LetGo:
      CheckForDelivery();
      break;
    case stations::CarryStep::None:
      break;
  }
}

// Carried, it is offered: customers measure their reach to it.
void MilkMover::FollowDelivery() {
  gameObject().setTag("deliverySideRequest");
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
