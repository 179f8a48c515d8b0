#pragma once
// Test helper: a theme's rush scene, past its opening, whose customers order from a menu the test
// gives (its stations stood for that menu, as a round of the rush stands them), with time to
// wait for the customer a test needs: customers come every 3 s and may leave as they like.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/text_mesh_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/rush_shift.h"
#include "scene_hands.h"

namespace stations_test {

struct RushKitchen : SceneHands {
  int theme;
  RushKitchen(int t, std::vector<int> menu, game::HarnessOptions o = {}) : SceneHands(o), theme(t) {
    h.setLevel(theme, 30);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.prefs().setInt(keys::traceBinAlert, 1);
    const core::Catalogue* c = core::Catalogue::forTheme(theme);
    EXPECT_TRUE(c && !c->scenes.rush.empty()) << "theme " << theme << " has no rush";
    h.load(c ? c->scenes.rush : "");
    stand(std::move(menu));
    rush().lostToEnd = 1000;
    rush().startGap = rush().minGap = 3;
    rush().roundEnds = 1e9f;  // no change of round while a test plays
    h.step(200);
  }
  RushShift& rush() const { return *comp<RushShift>("GameController"); }
  // Customers order from `menu` from now on, and the stations it asks for stand.
  void stand(std::vector<int> menu) {
    Globals::rushMenu = std::move(menu);
    rush().standStations();
  }
  // A seated customer who ordered `product` alone.
  CustomerController* orderedAlone(int product) {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (CustomerController* c : customers()) {
            if (c->isAbleToRecieve && !c->isLeaving && c->customerNeeds == std::vector<int>{product - 1}) found = c;
          }
          return found != nullptr;
        },
        300 * kFps);
    return found;
  }
  // The floating money text a customer paying `coins` shows.
  bool paidText(int coins) const {
    for (engine::GameObject* g : h.findAllPrefix("")) {
      auto* t = g->getComponent<TextMeshController>();
      if (t && t->myText == "+" + std::to_string(coins)) return true;
    }
    return false;
  }
};

}  // namespace stations_test
