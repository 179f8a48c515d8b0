/*
 * Adjusts the waste count, if the customer side does not, before the inherited serve handling.
 */
#include "stations/french_fry_movers.h"

#include "levelplay/customer_controller.h"
#include "stations/station_pattern.h"

void FrenchFryMovers::OnCorrectlyServed() {
  if (!CustomerController::sideRequestTakesWaste()) stations::addWaste(-1);
  DirectDeliveryItem::OnCorrectlyServed();
}
