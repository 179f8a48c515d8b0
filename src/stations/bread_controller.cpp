#include "stations/bread_controller.h"

#include "engine/scene.h"
#include "stations/bread_mover.h"
#include "stations/station_pattern.h"

void BreadController::start() {
  // The toaster's lever shows only in a kitchen that sells bread.
  if (engine::GameObject* toaster = engine::findObject("ToastMachine"); toaster && toaster->childCount() > 0)
    toaster->child(0)->setActive(true);
  StockedDispenser::start();
}

void BreadController::onTaken(engine::GameObject& slice) {
  if (auto* m = slice.getComponent<BreadMover>()) m->_source = this;
}
