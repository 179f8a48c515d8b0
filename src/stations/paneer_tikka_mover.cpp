#include "stations/paneer_tikka_mover.h"

#include "stations/station_pattern.h"

void PaneerTikkaMover::DoHelpingStuff() { stations::tutorialStep(); }

void PaneerTikkaMover::serveOnto(PlateController& plate) {
  serveCommon(plate);
  // On the plate the piece is plate content; only the plate moves it from now on.
  setEnabled(false);
}
