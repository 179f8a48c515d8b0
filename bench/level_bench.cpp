// The cost of one frame of a full kitchen: five seated customers with their bubbles and
// patience bars, every station and dispenser of a late level, the HUD; the restaurant's, and
// the sea beach's with its stations at work.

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

// The beach's busiest level, 30 (every station stands), with seafood on all three grills and in
// the pot, a slush and a juice being made and the popper popping: what a player has going at
// once in a rush.
void BM_FullSeaBeachFrame(benchmark::State& state) {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  game::Harness h(o);
  h.prefs().setString("gameMode", "FREEPLAY");
  h.setLevel(2, 30);
  h.load("ThemeSeaBeach");
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(5 * 50);  // everyone seated
  h.drag("IngredientFish", "Grill_1");
  h.drag("IngredientCrab", "Grill_2");
  h.drag("IngredientRohu", "Grill_3");
  h.drag("IngredientLobsterBoil", "BoilMachine");
  h.drag("CupStack", "SlushMachine");
  h.drag("OrangeBasket", "OrangeJuicer");
  h.tap(h.worldPos("Popper") + engine::Vec3{0, 0.45f, 0});
  for (auto _ : state) h.step();
  Globals::reset();
}
BENCHMARK(BM_FullSeaBeachFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
