/*
 * Plays the basket's sound each time a fruit is taken.
 */
#include "stations/juice_handler.h"

#include "stations/station_pattern.h"

void JuiceHandler::playSfx() { stations::playOn(&gameObject(), _sound); }

void JuiceHandler::onTaken(engine::GameObject& fruit) { playSfx(); }
