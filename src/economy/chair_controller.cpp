#include "economy/chair_controller.h"

#include "levelplay/saved_keys.h"

const std::string& ChairController::savedKey() const { return keys::chairModelNo; }
