/*
 * Keeps a tea cup's look, label and place in line with how far it has been poured.
 */
#include "stations/tea_cup_mover.h"

#include "stations/station_pattern.h"

void TeaCupMover::start() {
  DirectDeliveryItem::start();
  if (lable) lable->setActive(false);
  ShowFilling(1);
}

void TeaCupMover::ShowFilling(float fullAt) {
  if (fillLooks.size() < 3) return;
  // With fullAt 300 the half-full look starts at 150; the full look waits for isReady, not the
  // count.
  size_t look = isReady ? 2 : fillingCount >= fullAt / 2 ? 1 : 0;
  stations::setSprite(&gameObject(), fillLooks[look]);
}

void TeaCupMover::ResetThis() {
  transform().setPosition(initPos);
  gameObject().setTag("teacup");
}

void TeaCupMover::OnCorrectlyServed() {
  fillingCount = 0;
  isReady = false;
  transform().setPosition(initPos);
  if (lable) lable->setActive(false);
  gameObject().setTag("teacup");
  ShowFilling(1);
}
