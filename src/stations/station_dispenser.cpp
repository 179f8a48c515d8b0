#include "stations/station_dispenser.h"

#include <stdexcept>

#include "engine/scene.h"
#include "stations/station_pattern.h"

void StationDispenser::ManageClick() {
  if (!stations::pressTest(gameObject(), "ingredient") || stations::itemInHand()) return;
  if (raisesHandFlag()) stations::setItemInHand(true);
  onPressed();
}

engine::GameObject* StationDispenser::spawn(const engine::Prefab& tpl, const std::string& prefix, int waste) {
  if (!tpl) throw std::runtime_error(typeName() + " on '" + name() + "' has no item template");
  engine::GameObject* g = engine::instantiate(tpl, transform().position() + engine::Vec3{0, 0, -1});
  g->setName(stations::uniqueName(prefix));
  if (waste) stations::addWaste(waste);
  return g;
}
