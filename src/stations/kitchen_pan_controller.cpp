/*
 * Extends the shared processor with a flame that follows the steam, and with laying a dosa.
 * AddObject marks the pan occupied, and update reads that same isEmpty flag for the light.
 */
#include "stations/kitchen_pan_controller.h"

#include "engine/scene.h"
#include "stations/dosa_controller.h"
#include "stations/station_pattern.h"

void KitchenPanController::ActivateSmoke() {
  StationProcessor::ActivateSmoke();
  if (stoveFire) stoveFire->setActive(true);
}

void KitchenPanController::DeActivateSmoke() {
  StationProcessor::DeActivateSmoke();
  if (stoveFire) stoveFire->setActive(false);
}

void KitchenPanController::start() {
  StationProcessor::start();
  newDosa = nullptr;
  isEmpty = true;
  isReadyOnPan = false;
}

void KitchenPanController::update() {
  showProgress();
  // The light follows occupancy, not cooking: it is 1 as soon as something lies on the pan.
  setLight(isEmpty ? 0 : 1);
}

void KitchenPanController::AddObject() {
  // Without a prefab the pan stays empty and no waste is counted.
  if (!Dosa) return;
  engine::GameObject* d = engine::instantiate(Dosa, &gameObject());
  d->transform().setLocalPosition({0.2f, 0, -0.02f});
  stations::setUniformScale(d, 0.25f);
  d->setName(stations::uniqueName("Dosa_"));
  // The dosa gets a link back to its pan.
  if (auto* dosa = d->getComponent<DosaController>()) {
    dosa->_pan = &gameObject();
    dosa->initPos = transform().position();
  }
  newDosa = d;
  isEmpty = false;
  stations::addWaste(1);
}
