#include "engine/reflect.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/product_manager.h"

void registerLevelplayComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<MainGameController>("MainGameController");
  r.add<ProductManager>("ProductManager");
}
