#include "economy/television_controller.h"

#include "levelplay/saved_keys.h"

const std::string& TelevisionController::savedKey() const { return keys::tvModelNo; }
