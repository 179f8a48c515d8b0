#pragma once
// The cup dispenser of machine-made drinks. For now only the carry flag that customers read:
// the dispenser and its items are built with the side-request stations.

#include "core/level_flags.h"
#include "engine/object.h"

// Its carry flag, canDeliverSideRequest, is on SideRequestsControllerStatics.
class SideRequestsController : public engine::Component, public SideRequestsControllerStatics {};
