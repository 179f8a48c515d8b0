/*
 * Registers HelpHandController in the shared type registry under its class name.
 */
#include "engine/reflect.h"
#include "tutorial/help_hand_controller.h"

void registerTutorialComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<HelpHandController>("HelpHandController");
}
