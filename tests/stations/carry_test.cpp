// The carry every station shares, where stations differ in it: a piece made under the finger is
// carried from its first frame, so a tap on its dispenser (the finger up in the next frame, the
// piece never moved) lets it go at once; it never hangs under a finger that has gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/level_flags.h"
#include "engine/scene.h"

namespace {

struct TapCase {
  const char* what;
  int theme, level;
  std::vector<int> orders;  // the level's menu, so that the dispenser stands
  const char* scene;
  const char* dispenser;
  const char* piece;  // the name the piece is made with, less its number
};

class MadeUnderTheFinger : public testing::TestWithParam<TapCase> {};

TEST_P(MadeUnderTheFinger, ATapLetsItGoAtOnce) {
  const TapCase& c = GetParam();
  game::Harness h;
  h.setLevel(c.theme, c.level);
  auto& menu = c.theme == 1 ? Globals::Theme1_ProductList : Globals::Theme3_ProductList;
  menu[static_cast<size_t>(c.level - 1)] = c.orders;
  h.load(c.scene);
  h.step(200);
  // (A dispenser's own objects may share the prefix: pieces are counted above them.)
  const size_t before = h.findAllPrefix(c.piece).size();
  h.press(c.dispenser);
  h.step();
  ASSERT_EQ(h.findAllPrefix(c.piece).size(), before + 1) << c.what << ": the press makes it";
  h.release();
  h.step(15);  // a lost egg goes 0.2 s after it falls
  EXPECT_EQ(h.findAllPrefix(c.piece).size(), before) << c.what << ": let go where nothing takes it, it is lost";
  EXPECT_FALSE(core::itemInHand()) << c.what;
  // The dispenser answers again: nothing is still held.
  h.step(60);
  h.press(c.dispenser);
  h.step();
  EXPECT_EQ(h.findAllPrefix(c.piece).size(), before + 1) << c.what << ": a second press makes another";
  h.release();
  h.step();
}

INSTANTIATE_TEST_SUITE_P(
    Stations, MadeUnderTheFinger,
    testing::Values(TapCase{"a burger piece", 1, 2, {1}, "ThemeRestaurent", "IngredientBottomBun", "BottomBun"},
                    TapCase{"a pinch of spice", 1, 6, {12}, "ThemeRestaurent", "SpiceJar", "spice_"},
                    TapCase{"a cup from its stack", 1, 2, {5}, "ThemeRestaurent", "CupStack", "CoffeeCup-RAW"},
                    TapCase{"a shakshuka egg", 3, 15, {5}, "ThemeHome", "EggBoxPress", "Egg_"}),
    [](const testing::TestParamInfo<TapCase>& i) {
      std::string n = i.param.what;
      std::string out;
      for (char ch : n)
        if (ch != ' ') out += ch;
      return out;
    });

}  // namespace
