/*
 * Turns a saved purchase counter into the model on display.
 */
#include "economy/furnishing_controller.h"

#include "engine/prefs.h"

int FurnishingController::savedModel() const { return engine::Prefs::getInt(savedKey()) % kModels; }

// An index outside the list, or an empty slot, shows nothing.
void FurnishingController::show(int model) {
  if (model >= 0 && model < static_cast<int>(models.size()) && models[static_cast<size_t>(model)]) {
    models[static_cast<size_t>(model)]->setActive(true);
  }
}

void FurnishingController::ShowSavedModel() { show(savedModel()); }

void FurnishingController::ShowNextModel() {
  for (auto& m : models) {
    if (m) m->setActive(false);
  }
  // The counter is saved unreduced: from 2 it becomes 3, and 3 % 3 shows model 0.
  int n = engine::Prefs::getInt(savedKey()) + 1;
  show(n % kModels);
  engine::Prefs::setInt(savedKey(), n);
}
