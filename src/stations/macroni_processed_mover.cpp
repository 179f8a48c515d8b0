/*
 * Tests for a press on each update while nothing is in hand.
 */
#include "stations/macroni_processed_mover.h"

#include "stations/station_pattern.h"

void MacroniProcessedMover::update() {
  if (!stations::itemInHand()) ManageClicke();
}
