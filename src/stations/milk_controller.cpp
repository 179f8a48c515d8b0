#include "stations/milk_controller.h"

#include "engine/loader.h"
#include "engine/scene.h"
#include "stations/station_pattern.h"

void MilkController::ManageClicke() {
  if (!stations::pressTest(gameObject(), "milk") || stations::itemInHand()) return;
  CreateHere();
}

void MilkController::CreateHere() {
  if (!milkPacket) return;
  PlaySound();
  // The packet is a flat picture: the turn a model would take to stand in the hand would show
  // it edge-on, so it comes out unturned.
  engine::GameObject* g = engine::instantiate(milkPacket, transform().position() + engine::Vec3{0, 0, -1});
  g->setName(stations::uniqueName("Milk_"));
  // Taken out: it counts on the waste counter until a customer takes it.
  stations::addWaste(1);
}

void MilkController::PlaySound() { stations::playOn(&gameObject(), _sound); }
