/*
 * Ties the chair's purchase counter to its own saved key, chairModelNo.
 */
#include "economy/chair_controller.h"

#include "core/saved_keys.h"

const std::string& ChairController::savedKey() const { return keys::chairModelNo; }
