/*
 * Reports a tutorial step when DoHelpingStuff() is called.
 */
#include "stations/paneer_tikka_mover.h"

#include "stations/station_pattern.h"

void PaneerTikkaMover::DoHelpingStuff() { stations::tutorialStep(); }
