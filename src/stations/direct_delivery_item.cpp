/*
 * Carries an item from its resting place to a customer, then removes it or puts it back. A press
 * starts FollowDelivery, which swaps the tag, waits out the carry and lets the result of handOver
 * choose between OnCorrectlyServed and ResetThis. The tag and any waste count changed at the start
 * are put back when the item is not accepted.
 */
#include "stations/direct_delivery_item.h"

#include "core/level_flags.h"
#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/item_holder.h"
#include "stations/station_pattern.h"

void DirectDeliveryItem::start() { initPos = transform().position(); }

void DirectDeliveryItem::update() {
  if (stations::buttonHeld()) ManageClicke();
}

void DirectDeliveryItem::ManageClicke() {
  if (!stations::pressTest(gameObject(), restTag) || stations::itemInHand() || !pickUpAllowed()) return;
  stations::setItemInHand(true);
  playSfx();
  startRoutine(FollowDelivery());
}

engine::Routine DirectDeliveryItem::FollowDelivery() {
  isDragging = true;
  if (countsWhileCarried) stations::addWaste(1);
  gameObject().setTag("deliverySideRequest");
  onPickedUp();
  // Customers measure their reach to it in every frame it is carried.
  const stations::CarryStyle toCustomer{.offset = carryOffset, .setsHand = false};
  co_await stations::carryUntilLetGo(gameObject(), toCustomer,
                                     [] { SideRequestsControllerStatics::canDeliverSideRequest = true; });
  isDragging = false;
  if (stations::handOver(productId) == stations::HandOver::Accepted) {
    OnCorrectlyServed();
    SideRequestsControllerStatics::canDeliverSideRequest = false;
  } else {
    if (countsWhileCarried) stations::addWaste(-1);
    ResetThis();
  }
}

void DirectDeliveryItem::ResetThis() {
  transform().setPosition(initPos);
  // Without its rest tag the item would fail the press test in ManageClicke and could not be
  // picked up again.
  gameObject().setTag(restTag);
}

ItemHolder* DirectDeliveryItem::holderOf(engine::GameObject& item) {
  // The search starts above the item, so an ItemHolder on the item itself is not considered.
  for (engine::GameObject* g = item.transform().parentObject(); g; g = g->transform().parentObject()) {
    for (const auto& c : g->components()) {
      if (auto* h = dynamic_cast<ItemHolder*>(c.get())) return h;
    }
  }
  return nullptr;
}

void DirectDeliveryItem::OnCorrectlyServed() {
  // The holder is told while the item still exists; the removal follows 0.1 s later.
  if (ItemHolder* holder = holderOf(gameObject())) holder->itemServed(gameObject());
  engine::destroy(&gameObject(), 0.1f);
}

void DirectDeliveryItem::playSfx() { stations::playOn(&gameObject(), _sound); }
