// The input-script parser on arbitrary text, and the script played for its first frames on a
// small stage: a script is either refused with a LoadError or plays (an event on an object the
// stage lacks stops it with a runtime_error naming the frame); anything else (a crash, a hang, a
// sanitizer report, a YAML exception let through) is a fault.
#include "app/input_script.h"

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/pointer.h"
#include "engine/engine.h"
#include "engine/reflect.h"

namespace {

const char* kStage = R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -10]
    components: {Camera: {orthographicSize: 5}}
  - name: A
    position: [1, 1, 0]
    components: {BoxCollider: {size: [1, 1, 1]}}
  - name: B
    position: [-2, 0, 0]
)";

engine::Engine& stage() {
  static engine::Engine* e = [] {
    auto dir = std::filesystem::temp_directory_path() / ("ct-fuzz-stage-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Stage.yaml") << kStage;
    engine::EngineConfig cfg;
    cfg.assetsDir = dir.string();
    auto* eng = new engine::Engine(cfg);
    eng->loadSceneNow("Stage");
    return eng;
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& e = stage();
  static game::PointerDriver driver(e);
  std::string text(reinterpret_cast<const char*>(data), size);
  game::InputScript s;
  try {
    s = game::InputScript::parse(text, "fuzz.yaml");
  } catch (const engine::LoadError&) {
    return 0;
  }
  try {
    for (uint64_t frame = 1; frame <= 300; ++frame) s.apply(frame, driver);
  } catch (const YAML::Exception&) {
    throw;
  } catch (const std::runtime_error&) {
  }
  driver.release();
  e.input().releaseAll();
  return 0;
}
