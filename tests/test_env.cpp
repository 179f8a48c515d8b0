// Every test process: the staged asset folder of this build, and SDL's dummy video and audio
// drivers (no display or sound card needed; a caller may choose others by setting them).
#include <cstdlib>

#include "app/harness.h"
#include "core/catalogue.h"

namespace {
struct TestEnvironment {
  TestEnvironment() {
    game::Harness::defaultAssetsDir = COUNTERTOP_ASSETS;
    core::Catalogue::fallbackAssetsDir = COUNTERTOP_ASSETS;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} testEnvironment;
}  // namespace
