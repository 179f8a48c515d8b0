/*
 * Passes the spice template and the name prefix "spice_" to spawn.
 */
#include "stations/spice_powder_controller.h"

void SpicePowderController::CreateNewSpice() { spawn(spiceObject, "spice_", 0); }
