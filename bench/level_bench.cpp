// The cost of one frame of a full restaurant: five seated customers with their bubbles and
// patience bars, every station and dispenser of a late level, the HUD.

#include <benchmark/benchmark.h>

#include "app/harness.h"
#include "core/globals.h"
#include "levelplay/main_game_controller.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

void BM_FullRestaurantFrame(benchmark::State& state) {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  game::Harness h(o);
  h.prefs().setString("gameMode", "FREEPLAY");
  h.setLevel(1, 30);
  h.load("ThemeRestaurent");
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(5 * 50);  // everyone seated
  for (auto _ : state) h.step();
  Globals::reset();
}
// 500 frames are 10 s of play: nobody runs out of patience meanwhile, so every frame measures
// the same full room.
BENCHMARK(BM_FullRestaurantFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
