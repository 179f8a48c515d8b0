// The cost of one frame of the bakery at its busiest: level 30 with five seated customers, every
// station standing, and every one of them at work (a donut frying, a batch in the oven, a glass
// in each machine, fries frying, bowls by the pot, the cases and the rack full), the HUD.

#include <benchmark/benchmark.h>

#include "app/harness.h"
#include "core/globals.h"
#include "levelplay/main_game_controller.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

void BM_FullBakeryFrame(benchmark::State& state) {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  game::Harness h(o);
  h.prefs().setString("gameMode", "FREEPLAY");
  h.setLevel(4, 30);
  h.load("ThemeBakery");
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(3 * 50);  // everyone seated
  h.drag("DonutBox", "BakeryPan");
  h.drag("BatterBowl", "CupCakeTray");
  h.drag("CupCakeTray", "BakeryOven");
  for (const char* machine : {"JuiceMachine", "IceCreamMaker", "FryMachine", "SoupPot"}) h.tap(machine);
  for (auto _ : state) h.step();
  Globals::reset();
}
// 150 frames are 3 s: the pan, the oven and the machines are all still at work at the end.
BENCHMARK(BM_FullBakeryFrame)->Iterations(150)->Unit(benchmark::kMicrosecond);

}  // namespace
