#include "economy/speaker_controller.h"

#include "levelplay/saved_keys.h"

const std::string& SpeakerController::savedKey() const { return keys::speakerModelNo; }
