// The home kitchen played like a player: taps and drags on the real scene "ThemeHome".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/scene.h"
#include "home_fixture.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/bread_mover.h"
#include "stations/coffee_maker_controller.h"
#include "stations/dosa_controller.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/macroni_cooker_controller.h"
#include "stations/pizza_machine_controller.h"
#include "stations/pizza_mover.h"
#include "stations/shakshuka_mover.h"
#include "stations/squid_mover.h"
#include "stations/stocked_dispenser.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using home::Home;
using home::ids;

// ---------------------------------------------------------------------------- whole dishes

struct Dish {
  const char* name;
  int level;
  int product;                             // product ID ordered
  std::function<GameObject*(Home&)> make;  // returns what goes to the customer
  std::vector<int> onPlate;                // empty: handed straight to the customer
  int wasteBeforeServing;
  friend void PrintTo(const Dish& d, std::ostream* os) { *os << d.name; }
};

class HomeDishTest : public ::testing::TestWithParam<Dish> {};

TEST_P(HomeDishTest, MadeAndServedToTheCustomerWhoOrderedIt) {
  const Dish& d = GetParam();
  Home k(d.level, {d.product});
  CustomerController* customer = k.customer();
  ASSERT_NE(customer, nullptr);
  ASSERT_EQ(customer->customerNeeds, std::vector<int>{d.product - 1});

  GameObject* dish = d.make(k);
  ASSERT_NE(dish, nullptr);
  if (!d.onPlate.empty()) {
    EXPECT_EQ(ids(k.plate()), d.onPlate);
    EXPECT_EQ(k.plate().itemOnPlate, 1);
  }
  EXPECT_EQ(MainGameController::ingredientsUnused, d.wasteBeforeServing);

  k.h.drag(dish->name(), customer->gameObject().name());
  k.h.step();
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{d.product - 1});
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  EXPECT_TRUE(k.plate().deliveredProduct.empty());
}

INSTANTIATE_TEST_SUITE_P(Home, HomeDishTest,
                         ::testing::Values(Dish{"BreadToast", 2, 1, [](Home& k) { return k.toast(); }, {6}, 1},
                                           Dish{"Macaroni", 4, 2, [](Home& k) { return k.macaroni(); }, {}, 1},
                                           Dish{"Pizza", 6, 3, [](Home& k) { return k.pizza(); }, {2, 3, 4, 5}, 4},
                                           Dish{"Dosa", 9, 4, [](Home& k) { return k.dosa(); }, {7}, 1},
                                           Dish{"Shakshuka", 15, 5, [](Home& k) { return k.shakshuka(); }, {8, 9}, 2},
                                           Dish{"Squid", 19, 6, [](Home& k) { return k.squid(); }, {10}, 1}),
                         [](const ::testing::TestParamInfo<Dish>& i) { return std::string(i.param.name); });

}  // namespace
