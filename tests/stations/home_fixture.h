#pragma once
// A home-kitchen level, past its target pop-up, whose customers order what a test makes, and
// the player's ways of making each dish there (taps and drags only).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "fixture_assets.h"
#include "levelplay/customer_controller.h"
#include "levelplay/plate_controller.h"
#include "scene_hands.h"

namespace home {

constexpr int kFps = stations_test::SceneHands::kFps;

inline std::vector<int> ids(const PlateController& p) { return p.deliveredProduct; }

// The home kitchen with its breakfast corner, the stations of the dishes no level orders, as the
// scene "Fixture": its ingredient manager sets out the sandwich's and the omelette's baskets
// (ingredient 4 is the sandwich's bread there, not the pizza's third ID), and a griddle, a
// frying pan and its egg box stand in the kitchen.
struct BreakfastAssets : stations_test::FixtureAssets {
  BreakfastAssets()
      : FixtureAssets(
            "  - {prefab: home/breakfast/Griddle, position: [6.4, -2.3, 0]}\n"
            "  - {prefab: home/breakfast/FryPan, position: [4.6, -0.4, 0]}\n"
            "  - {prefab: home/breakfast/FryEggBox, position: [6.6, -0.5, 0]}\n",
            {}, "ThemeHome") {
    std::ifstream in(dir / "scenes/Fixture.yaml");
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto replace = [&](const std::string& from, const std::string& to) {
      size_t at = scene.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) scene.replace(at, from.size(), to);
    };
    replace("          - null\n", "          - {prefab: home/breakfast/EggBasket}\n");
    replace("          - {prefab: home/dispensers/ToppingPepperBowl}\n",
            "          - {prefab: home/breakfast/BreadBasket}\n");
    std::string baskets;
    for (const char* b : {"Cheese", "Tomato", "Lettuce", "TopBread", "Onion", "Herbs"})
      baskets += std::string("          - {prefab: home/breakfast/") + b + "Basket}\n";
    replace("          - {prefab: home/dispensers/MacaroniJar}\n",
            "          - {prefab: home/dispensers/MacaroniJar}\n" + baskets);
    write("scenes/Fixture.yaml", scene);
  }
};

struct Home : stations_test::SceneHands {
  Home(int level, std::vector<int> orders, game::HarnessOptions o = {}, const std::string& scene = "ThemeHome")
      : SceneHands(o) {
    h.setLevel(3, level);
    Globals::Theme3_ProductList[static_cast<size_t>(level - 1)] = std::move(orders);
    h.load(scene);
    h.step(200);
  }

  PlateController& plate(int n = 1) const { return *comp<PlateController>("plate_" + std::to_string(n)); }
  // Press on an object and carry it so that what it carries, drawn at `offset` from the
  // pointer, lands on `onto`.
  void dragLanding(const std::string& from, const std::string& onto, engine::Vec3 offset, int frames = 8) {
    h.press(from);
    h.step();
    engine::Vec3 at = h.worldPos(onto);
    h.dragTo({at.x - offset.x, at.y - offset.y, 0}, frames);
  }

  // Each dish as a player makes it, onto plate_1 where a plate is used; the result is what goes
  // to the customer (the plate, or the macaroni bowl).
  engine::GameObject* toast() {
    h.drag("BreadBagPress", "ToastMachine");
    seconds(5.8f);
    engine::GameObject* t = newest("toast_");
    if (!t) return nullptr;
    h.drag(t->name(), "plate_1");
    return obj("plate_1");
  }
  engine::GameObject* macaroni() {
    h.drag("MacaroniJarPress", "MaroniCooker");
    seconds(5.8f);
    return newest("MacroniToServe_");
  }
  engine::GameObject* pizza() {
    h.drag("PizzaBoardPress", "plate_1");
    engine::GameObject* base = newest("Pizza_");
    if (!base) return nullptr;
    for (const char* bowl : {"ToppingCheeseBowlPress", "ToppingPepperBowlPress", "ToppingMushroomBowlPress"})
      h.drag(bowl, base->name());
    h.step();
    h.drag(base->name(), "PizzaOven");
    seconds(5.2f);
    h.drag(base->name(), "plate_1");
    return obj("plate_1");
  }
  // The batter spoon swept from its bowl to a pan: a dosa is laid on every empty pan it passes
  // (from level 6, Pan_2 is the first on its way).
  engine::GameObject* layDosa(const std::string& pan = "Pan_1") {
    h.drag("DosaSpoon", pan);
    return newest("Dosa_");
  }
  engine::GameObject* dosa(const std::string& pan = "Pan_2") {
    engine::GameObject* d = layDosa(pan);
    if (!d) return nullptr;
    h.drag("FillingBowlPress", d->name());
    seconds(5.2f);
    h.drag(d->name(), "plate_1");
    return obj("plate_1");
  }
  // The base on Pan_1 and an egg cracked onto it (the egg is drawn 0.8 left of and 0.8 above
  // the finger, as every carried piece from a dispenser).
  engine::GameObject* shakshukaOnPan(const std::string& pan = "Pan_1") {
    h.drag("ShakshukaPotPress", pan);
    engine::GameObject* base = newest("ShakShuka_");
    if (!base) return nullptr;
    dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
    return base;
  }
  engine::GameObject* shakshuka() {
    engine::GameObject* base = shakshukaOnPan();
    if (!base) return nullptr;
    seconds(3.2f);
    h.drag(base->name(), "plate_1");
    return obj("plate_1");
  }
  engine::GameObject* squid() {
    h.drag("SquidTrayPress", "Pan_1");
    seconds(3.2f);
    engine::GameObject* s = newest("Squid_");
    if (!s) return nullptr;
    h.drag(s->name(), "plate_1");
    return obj("plate_1");
  }
};

}  // namespace home
