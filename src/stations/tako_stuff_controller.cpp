/*
 * Makes a taco filling from the tray's prefab when called.
 */
#include "stations/tako_stuff_controller.h"

void TakoStuffController::CreateNewTakoStuff() { spawn(takoStuffObject, "TakoStuff_", 1); }
