#pragma once
// One bakery level of the real "ThemeBakery" scene, past its target pop-up, with the order list
// replaced so that customers want what a test makes. Driven like a player: taps and drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "scene_hands.h"

namespace bakery_test {

constexpr int kFps = 50;

struct Bakery : stations_test::SceneHands {
  // `orders` empty keeps the level's own list.
  explicit Bakery(int level, std::vector<int> orders = {}, const std::string& mode = keys::modeCareer) {
    Globals::reset();
    h.prefs().setString(keys::gameMode, mode);
    h.prefs().setFloat(keys::gameCoin, 200);
    h.setLevel(4, level);
    if (!orders.empty()) Globals::Theme4_ProductList[static_cast<size_t>(level - 1)] = std::move(orders);
    h.load("ThemeBakery");
    h.step(4 * kFps);  // the target pop-up
  }
  ~Bakery() { Globals::reset(); }

  PlateController& plate(int n = 2) const { return *comp<PlateController>("serverPlate_" + std::to_string(n)); }
  std::string name(const CustomerController* c) const { return c->gameObject().name(); }
};

}  // namespace bakery_test
