// The batch popcorn machine, which the beach does not use (it has the slot popper), in a fixture:
// the restaurant's kitchen with the machine added, its customers all asking for popcorn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/scene.h"
#include "fixture_assets.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "stations/popcorn_controller.h"
#include "stations/side_request_mover.h"

using engine::GameObject;
using engine::Vec3;
using stations_test::FixtureAssets;

namespace {

constexpr int kFps = 50;
constexpr int kPopcorn = 10;  // the restaurant's product 10

const char* kMachine = R"(  - name: PopcornCart
    tag: popcornmaker
    position: [5.5, -2.0, 0]
    components:
      SpriteRenderer: {sprite: {sprite: sea/popcorn_cart}, sortingLayer: Station}
      BoxCollider: {size: [1.5, 1.8, 0.2]}
      AudioSource: {}
      PopCornController:
        PopCorn: {prefab: fixtures/Box}
        burningTime: 2
        productId: restaurant/Popcorn
        createPos: [[-0.6, -0.95, -0.1], [0, -0.95, -0.1], [0.6, -0.95, -0.1]]
        _popcornSound: {sound: sfx/sea_popcorn}
)";
const char* kBox = R"(name: Box
components:
  SpriteRenderer: {sprite: {sprite: sea/popcorn_box}, sortingLayer: Item}
  BoxCollider: {size: [0.55, 0.7, 0.2]}
  SideRequestMover: {isPopCorn: true}
)";

struct Cart {
  FixtureAssets a{kMachine, {{"Box", kBox}}};
  game::Harness h{a.options()};
  PopCornController* machine = nullptr;
  explicit Cart(int servedBefore = 0) {
    PopCornController::ServedPopCornCount = servedBefore;
    h.setLevel(1, 2);
    Globals::Theme1_ProductList[1] = {kPopcorn};
    h.load("Fixture");
    h.step(200);
    machine = h.find("PopcornCart")->getComponent<PopCornController>();
  }
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  void batch() {
    h.tap("PopcornCart");
    seconds(machine->burningTime + 0.1f);
  }
  CustomerController* customer() {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (c && c->isAbleToRecieve && !c->isLeaving && c->correctServedProduct.empty()) found = c;
          }
          return found != nullptr;
        },
        60 * kFps);
    return found;
  }
  void serve(const std::string& box) {
    CustomerController* c = customer();
    ASSERT_NE(c, nullptr);
    h.drag(box, c->gameObject().name());
    ASSERT_EQ(c->correctServedProduct, std::vector<int>{kPopcorn - 1}) << box;
    seconds(0.2f);
  }
};

TEST(BatchPopcorn, ABatchIsLaidAtOnceAndTheMachineStartsAgainAfterTwoServes) {
  Cart k;
  const int waste = MainGameController::ingredientsUnused;
  k.batch();
  for (int i = 0; i < 3; ++i) {
    GameObject* box = k.h.find("PopcornCart/popcorn" + std::to_string(i));
    ASSERT_NE(box, nullptr) << i;
    EXPECT_EQ(box->tag(), "sideRequest");
    EXPECT_EQ(box->getComponent<SideRequestMover>()->originalReqId, kPopcorn) << "the machine's product";
  }
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 3) << "each box laid counts";
  k.batch();
  EXPECT_EQ(k.h.findAllPrefix("popcorn").size(), 3u) << "busy until two are served";

  k.serve("popcorn0");
  EXPECT_TRUE(k.machine->isProcessing);
  k.serve("popcorn1");
  EXPECT_FALSE(k.machine->isProcessing);
  EXPECT_EQ(PopCornController::ServedPopCornCount, 0);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 1);

  // Started again with the third box still waiting: the new batch fills the two empty places
  // and leaves the waiting box as it is, under its own name.
  GameObject* third = k.h.find("PopcornCart/popcorn2");
  k.batch();
  EXPECT_EQ(k.h.findAllPrefix("popcorn").size(), 3u);
  EXPECT_EQ(k.h.findAllPrefix("popcorn2").size(), 1u);
  EXPECT_EQ(k.h.find("PopcornCart/popcorn2"), third);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 3);
}

// Offered to nobody, each box goes back to its own place, the third as well as the first two.
TEST(BatchPopcorn, ARefusedBoxGoesBackToItsOwnPlace) {
  Cart k;
  k.batch();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "popcorn" + std::to_string(i);
    GameObject* box = k.h.find("PopcornCart/" + name);
    Vec3 home = box->transform().position();
    k.h.drag(name, "serverPlate_2");
    EXPECT_EQ(box->transform().position(), home) << name;
    EXPECT_EQ(box->tag(), "sideRequest") << name;
  }
}

// A count left from an earlier level does not free the machine after a single serve.
TEST(BatchPopcorn, TheServedCountStartsAtZeroWithEveryLevel) {
  Cart k(1);
  EXPECT_EQ(PopCornController::ServedPopCornCount, 0);
  k.batch();
  k.serve("popcorn0");
  EXPECT_TRUE(k.machine->isProcessing);
}

}  // namespace
