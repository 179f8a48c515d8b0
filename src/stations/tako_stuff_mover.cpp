/*
 * Puts the filling on the plate, frees the grill it lay on and has the shell show the finished
 * taco.
 */
#include "stations/tako_stuff_mover.h"

#include "engine/scene.h"
#include "levelplay/plate_controller.h"
#include "stations/station_pattern.h"
#include "stations/station_processor.h"
#include "stations/tako_mover.h"

void TakoStuffMover::DoTutorialStuff() { stations::tutorialStep(); }

void TakoStuffMover::serveOnto(PlateController& plate) {
  plate.AddItem(gameObject(), plateIds, onPlate);
  if (StationProcessor* g = processor()) {
    stations::setCollider(&g->gameObject(), true);
    // A value of -1 means nothing is counting towards burning here.
    g->burnProgress = -1;
    g->isEmpty = true;
    g->isOn = false;
  }
  // The shell now shows the whole taco; the filling itself goes.
  if (!plate.IngredientsList.empty()) {
    // The plate's first ingredient is taken as the shell; without a TakoMover it keeps its look.
    if (engine::GameObject* shell = plate.IngredientsList.front().get()) {
      if (auto* tako = shell->getComponent<TakoMover>()) tako->OnCompleteMaking();
    }
  }
  stations::addWaste(-1);
  engine::destroy(&gameObject());
}
