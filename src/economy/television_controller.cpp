/*
 * Gives the shared furnishing code the saved key of the television's model.
 */
#include "economy/television_controller.h"

#include "core/saved_keys.h"

const std::string& TelevisionController::savedKey() const { return keys::tvModelNo; }
