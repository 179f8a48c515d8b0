/*
 * Turns a press into a new item. ManageClick checks the press and the hand, onPressed by default
 * calls take, and take hands the finished item to onTaken, so a subclass sees it already placed,
 * named and counted.
 */
#include "stations/station_dispenser.h"

#include <stdexcept>

#include "engine/scene.h"
#include "stations/station_pattern.h"

void StationDispenser::ManageClick() {
  if (!stations::pressTest(gameObject(), pressTag) || stations::itemInHand()) return;
  // Raised before onPressed, so an override of it already finds the hand taken.
  if (raisesHandFlag) stations::setItemInHand(true);
  onPressed();
}

engine::GameObject* StationDispenser::take() {
  if (!item) throw std::runtime_error(typeName() + " on '" + name() + "' has no item template");
  engine::GameObject* g = engine::instantiate(item, transform().position() + engine::Vec3{0, 0, -1});
  g->setName(stations::uniqueName(namePrefix));
  if (wasteOnTake) stations::addWaste(wasteOnTake);
  if (_sound) playSfx();
  onTaken(*g);
  return g;
}

void StationDispenser::playSfx() { stations::playOn(&gameObject(), _sound); }
