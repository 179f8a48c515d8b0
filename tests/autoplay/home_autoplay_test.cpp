// Whole home-kitchen levels played by the autoplayer through the pointer, on the real scene.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "autoplay/autoplayer.h"

namespace {

struct HomeLevel {
  const char* name;
  int level;
  friend void PrintTo(const HomeLevel& l, std::ostream* os) { *os << l.name << " (level " << l.level << ")"; }
};

class HomeExpertWins : public ::testing::TestWithParam<HomeLevel> {};

// Between them the cases use every station: the toaster, the cooker and its servings, the oven,
// the pans with the dosa, the shakshuka and the squid, and two-dish orders.
TEST_P(HomeExpertWins, EveryCustomerServedAndThreeStars) {
  autoplay::PlayOptions o;
  o.theme = 3;
  o.level = GetParam().level;
  o.pace = autoplay::expertPace();
  autoplay::LevelResult r = autoplay::playLevel(o);
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.won) << r.coins << " of " << r.target;
  EXPECT_EQ(r.served, r.customers);
  EXPECT_GT(r.customers, 0);
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.waste, 0);
}

INSTANTIATE_TEST_SUITE_P(Home, HomeExpertWins,
                         ::testing::Values(HomeLevel{"PizzaTutorialAndTheCustomersAfterIt", 5},
                                           HomeLevel{"ToastAndDosa", 9}, HomeLevel{"ToastMacaroniAndPizza", 12},
                                           HomeLevel{"PizzaShakshukaAndSquid", 19},
                                           HomeLevel{"TwoDishOrders", 21}),
                         [](const ::testing::TestParamInfo<HomeLevel>& i) { return std::string(i.param.name); });

}  // namespace
