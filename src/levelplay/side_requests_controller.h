#pragma once
// The cup dispenser of machine-made drinks. For now only the carry flag that customers read:
// the dispenser and its items are built with the side-request stations.

#include "engine/object.h"

class SideRequestsController : public engine::Component {
 public:
  // A direct-delivery item is being carried; customers measure their reach to it.
  static bool canDeliverSideRequest;
};
