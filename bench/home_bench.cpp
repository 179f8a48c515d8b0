// The cost of one frame of the home kitchen at its busiest: level 30, five seated customers with
// their bubbles and patience bars, and every station at work at once (a slice toasting, a
// portion cooking, two pizzas baking, a dosa warming, a squid frying, a shakshuka simmering).

#include <benchmark/benchmark.h>

#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/scene.h"
#include "levelplay/main_game_controller.h"
#include "stations/coffee_maker_controller.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/macroni_cooker_controller.h"
#include "stations/pizza_machine_controller.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

engine::GameObject* newest(game::Harness& h, const std::string& prefix) {
  auto all = h.findAllPrefix(prefix);
  return all.empty() ? nullptr : all.back();
}

void BM_FullHomeFrame(benchmark::State& state) {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  game::Harness h(o);
  h.prefs().setString("gameMode", "FREEPLAY");
  h.setLevel(3, 30);
  h.load("ThemeHome");
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(5 * 50);  // everyone seated

  // Two pizzas into the oven, then every other station started within a second of the end.
  for (const char* plate : {"plate_1", "plate_2"}) {
    h.drag("PizzaBoardPress", plate);
    engine::GameObject* base = newest(h, "Pizza_");
    for (const char* bowl : {"ToppingCheeseBowlPress", "ToppingPepperBowlPress", "ToppingMushroomBowlPress"})
      h.drag(bowl, base->name());
    h.step();
    h.drag(base->name(), "PizzaOven");
  }
  h.drag("ShakshukaPotPress", "Pan_1");
  h.drag("SquidTrayPress", "Pan_3");
  h.drag("DosaSpoon", "Pan_2");
  h.drag("MacaroniJarPress", "MaroniCooker");
  h.drag("BreadBagPress", "ToastMachine");
  auto busy = [&] {
    for (const char* pan : {"Pan_1", "Pan_2", "Pan_3"}) {
      if (h.find(pan)->getComponent<KitchenPanController>()->isEmpty) return false;
    }
    return h.find("ToastMachine")->getComponent<CoffeeMakerController>()->isOn &&
           h.find("MaroniCooker")->getComponent<MacroniCookerController>()->isOn &&
           h.find("PizzaOven")->getComponent<PizzaMachineController>()->GetFreeIndex() < 0;
  };
  if (!busy()) {
    state.SkipWithError("the kitchen is not at work");
    return;
  }
  for (auto _ : state) h.step();
  if (!busy()) state.SkipWithError("a station stopped before the end");
  Globals::reset();
}
// 100 frames are 2 s: the squid, the fastest, is still frying at the end.
BENCHMARK(BM_FullHomeFrame)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
