/*
 * Enters the level's components in the shared type registry, each under its own class name, the
 * spelling by which an object's data asks for it; changing one here breaks data that uses it.
 */
#include "engine/reflect.h"
#include "levelplay/auto_serve_controller.h"
#include "levelplay/candy_controller.h"
#include "levelplay/candy_mover.h"
#include "levelplay/look_wobble.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/product_manager.h"
#include "levelplay/rush_shift.h"

void registerLevelplayComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<MainGameController>("MainGameController");
  r.add<ProductManager>("ProductManager");
  r.add<CandyController>("CandyController");
  r.add<CandyMover>("CandyMover");
  r.add<AutoServeController>("AutoServeController");
  r.add<LookWobble>("LookWobble");
  r.add<RushShift>("RushShift");
}
