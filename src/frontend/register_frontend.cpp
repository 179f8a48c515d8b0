#include "engine/reflect.h"
#include "frontend/level_load.h"

void registerFrontendComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<LevelLoad>("LevelLoad");
}
