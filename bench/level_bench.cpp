// The cost of one frame of a full kitchen: five seated customers with their bubbles and patience
// bars, every station and dispenser of a late level, the HUD; the restaurant's, and the sea
// beach's and the bakery's with their stations at work.

#include <benchmark/benchmark.h>

#include "app/harness.h"
#include "core/globals.h"
#include "levelplay/main_game_controller.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

// Level 30 of a theme, played until five customers have come and sat down.
void fullRoom(game::Harness& h, int theme, const char* scene, int settleFrames) {
  h.prefs().setString("gameMode", "FREEPLAY");
  h.setLevel(theme, 30);
  h.load(scene);
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(settleFrames);  // everyone seated
}

game::HarnessOptions staged() {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  return o;
}

void BM_FullRestaurantFrame(benchmark::State& state) {
  game::Harness h(staged());
  fullRoom(h, 1, "ThemeRestaurent", 5 * 50);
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
  game::Harness h(staged());
  fullRoom(h, 2, "ThemeSeaBeach", 5 * 50);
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

// The bakery at its busiest: a donut frying, a batch in the oven, a glass in each machine, fries
// frying, a bowl by the pot, the cases and the rack full.
void BM_FullBakeryFrame(benchmark::State& state) {
  game::Harness h(staged());
  fullRoom(h, 4, "ThemeBakery", 3 * 50);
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
