/*
 * Lets the player carry a snack to a customer with one held press. update starts the carry, a
 * routine moves the snack until the pointer is up, and the release either hands it over or puts it
 * back. The item-in-hand flag is shared with other stations, so a press while it is up starts
 * nothing.
 */
#include "stations/sea_beach_item_mover.h"

#include <cctype>

#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/side_requests_controller.h"
#include "stations/station_pattern.h"

int SeaBeachItemMover::slotOf(const std::string& itemName, bool waterMelon) {
  // The digit sits at index 10 for a watermelon and 8 otherwise: "WaterMelon3" gives 3, a
  // ten-character name gives -1. Just one digit is read, so the result stays within 0 to 9.
  size_t at = waterMelon ? 10 : 8;
  if (itemName.size() <= at || !std::isdigit(static_cast<unsigned char>(itemName[at]))) return -1;
  return itemName[at] - '0';
}

void SeaBeachItemMover::start() { initPos = transform().position(); }

void SeaBeachItemMover::update() {
  if (stations::buttonHeld()) ManageClicke();
}

void SeaBeachItemMover::ManageClicke() {
  if (!stations::pressTest(gameObject(), "sideRequest") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  playSfx();
  startRoutine(FollowDelivery());
}

engine::Routine SeaBeachItemMover::FollowDelivery() {
  isDragging = true;
  gameObject().setTag("deliverySideRequest");
  stations::liftForCarry(&gameObject(), true);
  // isDragging keeps the loop alive if another component lowers the hand flag first, as
  // SideRequestsController::update does on release; otherwise the hand-over below could be
  // skipped.
  while (stations::itemInHand() || isDragging) {
    SideRequestsController::canDeliverSideRequest = true;
    transform().setPosition(stations::carriedAt(-0.5f, 0.5f, -1.1f));
    if (stations::anyPointerDown()) {
      co_await engine::nextFrame();
      continue;
    }
    isDragging = false;
    stations::setItemInHand(false);
    stations::liftForCarry(&gameObject(), false);
    if (stations::handOver(productId) == stations::HandOver::Accepted) {
      OnCorrectlyServed();
      SideRequestsController::canDeliverSideRequest = false;
    } else {
      ResetThis();
    }
    co_return;
  }
}

void SeaBeachItemMover::ResetThis() {
  transform().setPosition(initPos);
  gameObject().setTag("sideRequest");
}

void SeaBeachItemMover::OnCorrectlyServed() {
  if ((isWaterMelon || isCoconut) && slotFreed) {
    int slot = slotOf(gameObject().name(), isWaterMelon);
    if (slot >= 0) slotFreed(isWaterMelon, slot);
  }
  engine::destroy(&gameObject(), 0.1f);
}

void SeaBeachItemMover::playSfx() { stations::playOn(&gameObject(), _sound); }
