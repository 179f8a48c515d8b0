#include "levelplay/side_requests_controller.h"

bool SideRequestsController::canDeliverSideRequest = false;
