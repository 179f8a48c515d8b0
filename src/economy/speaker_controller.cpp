/*
 * Gives the shared furnishing code the saved key of the speaker's model.
 */
#include "economy/speaker_controller.h"

#include "core/saved_keys.h"

const std::string& SpeakerController::savedKey() const { return keys::speakerModelNo; }
