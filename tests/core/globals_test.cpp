// The order lists of the four themes and their lookup by theme and level.
#include "core/globals.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The tables are static and outlive a test, so they are cleared before being built and again
// afterwards.
struct Tables : ::testing::Test {
  void SetUp() override {
    Globals::reset();
    Globals::SetAllProduct();
    Globals::SetAllProductTheme2();
    Globals::SetAllProductTheme3();
    Globals::SetAllProductTheme4();
  }
  void TearDown() override { Globals::reset(); }
};

// Turns a missing list into an empty one, so a comparison fails with a readable message where
// dereferencing null would crash.
std::vector<int> listOf(int theme, int level) {
  const std::vector<int>* l = Globals::orderListFor(theme, level);
  return l ? *l : std::vector<int>{};
}

TEST_F(Tables, KnownLevelsHoldTheirLists) {
  struct Case {
    int theme, level;
    std::vector<int> list;
  } cases[] = {
      {1, 1, {1, 1}},
      {1, 3, {2, 2, 2}},  // chicken burgers only
      {1, 5, {12, 12, 12}},
      {1, 21, {1, 12, 1, 12}},
      {1, 29, {2, 11, 12, 2, 11, 12}},
      {1, 30, {1, 2, 3, 11, 12, 13, 5, 1, 2, 3, 11, 12, 13, 5}},  // with the egg burger and the coffee
      {2, 14, {8, 8, 6}},
      {2, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17}},  // the fried lobster, milk, rose berries
      {3, 18, {6, 6, 6}},
      {3, 30, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 9}},  // the fried egg
      {4, 11, {6, 7}},
      {4, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6, 10}},  // the glazed donut
  };
  for (const auto& c : cases)
    EXPECT_EQ(listOf(c.theme, c.level), c.list) << "theme " << c.theme << " level " << c.level;
}

TEST_F(Tables, EveryListFromLevelTwentyOnOffersTwoProducts) {
  // Two-product orders draw without repeats; a list of one product would leave them stuck.
  for (int theme = 1; theme <= 4; ++theme) {
    for (int level = 20; level <= Globals::maxAllowedLevel; ++level) {
      const std::vector<int>* l = Globals::orderListFor(theme, level);
      // This has to be an ASSERT, because the next line dereferences the pointer.
      ASSERT_NE(l, nullptr) << "theme " << theme << " level " << level;
      // The set drops repeats: {1, 12, 1, 12} at restaurant level 21 counts as two products, while
      // {1, 1} would count as one.
      EXPECT_GE(std::set<int>(l->begin(), l->end()).size(), 2u) << "theme " << theme << " level " << level;
    }
  }
}

// A rebuild that appended instead of replacing would turn level 1's {1, 1} into {1, 1, 1, 1}. The
// snapshot keeps level 1 at index 0, hence before[level - 1].
TEST_F(Tables, BuildingATableAgainKeepsEveryLevelsList) {
  std::vector<std::vector<int>> before;
  for (int level = 1; level <= 30; ++level) before.push_back(listOf(1, level));
  Globals::SetAllProduct();  // the player picked the restaurant a second time
  for (int level = 1; level <= 30; ++level) EXPECT_EQ(listOf(1, level), before[level - 1]) << "level " << level;
}

// Uses no fixture because theme 2 must stay unbuilt. An unbuilt table, level 0, level 31 and theme
// 5 all give null.
TEST(GlobalsLookup, NoListForATableNeverBuiltOrALevelOutOfRange) {
  Globals::reset();
  Globals::SetAllProduct();
  EXPECT_EQ(Globals::orderListFor(2, 1), nullptr);
  EXPECT_EQ(Globals::orderListFor(1, 0), nullptr);
  EXPECT_EQ(Globals::orderListFor(1, 31), nullptr);
  EXPECT_EQ(Globals::orderListFor(5, 1), nullptr);
  // currentOrderList takes its theme and level from these two globals, so both are set before it
  // is called.
  Globals::currentTheme = 1;
  Globals::currentLavel = 3;
  ASSERT_NE(Globals::currentOrderList(), nullptr);
  EXPECT_EQ(*Globals::currentOrderList(), (std::vector<int>{2, 2, 2}));
  Globals::reset();
}

}  // namespace
