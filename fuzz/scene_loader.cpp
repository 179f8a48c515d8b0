// The scene loader on arbitrary text: it either builds a scene or refuses the file with a
// LoadError; anything else (a crash, a hang, a sanitizer report, another exception) is a fault.
// The engine's own components are registered, and templates come from the source asset folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/reflect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* e = [] {
    engine::EngineConfig cfg;
    cfg.assetsDir = FUZZ_ASSETS;
    return new engine::Engine(cfg);
  }();
  try {
    std::unique_ptr<engine::Scene> s =
        e->loader().loadText("Fuzz", std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
  } catch (const engine::LoadError&) {
  }
  return 0;
}
