// Composed keys of the saved state, the served counters and the tutorial table.
#include <gtest/gtest.h>

#include "core/saved_keys.h"

namespace {

// The separators differ from key to key: star(1, 5) gives "star_1_5", but levelScore(1, 5) joins
// the theme straight to the word as "levelscore1_5". Values saved under one spelling are not found
// under another, so these strings must stay exact.
TEST(SavedKeys, ComposedKeys) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {keys::star(1, 5), "star_1_5"},
      {keys::star(4, 30), "star_4_30"},
      {keys::levelScore(1, 5), "levelscore1_5"},
      {keys::levelScore(3, 12), "levelscore3_12"},
      {keys::maxUnlockLevel(3), "maxUnlockLevel3"},
      {keys::itemServed(2, 0), "item_2_0"},
      {keys::itemServed(1, 12), "item_1_12"},
      {keys::itemProgress(7), "Item_7_progress"},
      {keys::shopItem(2), "shopItem-2"},
      {keys::careerProduct(0), "careerProduct_0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Several objects may share one counter, as both burgers do. The match is exact and minds case:
// "VegBurger" counts, "vegburger" gets the empty key.
TEST(SavedKeys, ServedCounterByProductObjectName) {
  struct Case {
    const char* object;
    const char* key;
  } cases[] = {
      {"VegBurger", "burgerserved"},
      {"EggBurger", "burgerserved"},
      {"LemonTea", "teaserved"},
      {"10", "fishserved"},
      {"DosaPotato", "dosaserved"},
      {"Cake", "cakeserved"},
      {"Pastry", "pastryserved"},
      {"BreadToast_Show", "breadtoastserved"},
      {"PizzaToShow", "pizzaserved"},
      {"IceCreamCup", "icecreamcupserved"},
      {"MicroniToShow", "microniserved"},
      // Names outside the table count nowhere, nor do objects that are no product.
      {"Tako", ""},
      {"StrawberryTea", ""},
      {"Lollypop_4", ""},
      {"11", ""},
      {"vegburger", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(keys::servedCounterFor(c.object), c.key) << c.object;
}

TEST(SavedKeys, TutorialLevels) {
  // A null here must stop the test, since the next lines read through the pointer.
  const keys::TutorialEntry* veg = keys::tutorialFor(1, 1);
  ASSERT_NE(veg, nullptr);
  EXPECT_EQ(veg->flagKey, "firstvegburger");
  EXPECT_EQ(veg->messageKey, "GameScene.VegBurgerTutorial");
  EXPECT_EQ(veg->handItem, "vegBurger");
  EXPECT_EQ(veg->handMethod, "VegBurgerTutorial");
  ASSERT_NE(keys::tutorialFor(1, 3), nullptr);
  EXPECT_EQ(keys::tutorialFor(1, 3)->flagKey, "fistchickenburger");
  ASSERT_NE(keys::tutorialFor(4, 10), nullptr);
  EXPECT_EQ(keys::tutorialFor(4, 10)->handMethod, "CupCakeTutorial");
  // A level with no tutorial gives null even between two that have one: theme 1 has entries for
  // levels 1 and 3, none for 2.
  EXPECT_EQ(keys::tutorialFor(1, 2), nullptr);
  EXPECT_EQ(keys::tutorialFor(2, 3), nullptr);
  EXPECT_EQ(keys::tutorialFor(4, 5), nullptr);

  // Indexed by theme number directly, so five slots reach theme 4; a fifth theme needs a larger
  // array.
  int perTheme[5] = {};
  for (const auto& e : keys::tutorialTable()) perTheme[e.theme] += 1;
  EXPECT_EQ(perTheme[1], 5);
  EXPECT_EQ(perTheme[2], 4);
  EXPECT_EQ(perTheme[3], 6);
  EXPECT_EQ(perTheme[4], 2);
}

}  // namespace
