/*
 * Runs the engine's registration first, then one global function for each game module; a new
 * module's components need their own call here.
 */
#include "app/registry.h"

#include "engine/ui.h"

namespace game {

void registerAllComponents() {
  engine::registerEngineComponents();
  registerLevelplayComponents();
  registerStockComponents();
  registerHudComponents();
  registerServicesComponents();
  registerPlatformServicesComponents();
  registerFrontendComponents();
  registerStationsComponents();
  registerTutorialComponents();
  registerPlatformComponents();
  registerEconomyComponents();
}

}  // namespace game
