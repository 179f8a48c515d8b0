// The once-per-installation burn bubble speaks the player's language for every grilled family,
// not only for burger pieces.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/render.h"
#include "levelplay/hud/buy_alert_controller.h"

namespace {

constexpr int kFps = 50;

// One row per dish and language. The function pointer does the player's drags, so the test body
// stays the same for a piece that needs one drag and a piece that needs two.
struct BurnText {
  const char* name;
  const char* language;
  std::function<void(game::Harness&)> cook;  // puts a piece on grill 1
  const char* prefix;                        // the piece's name
  float burnAfter;                           // seconds after cooking
};
// gtest finds this by argument-dependent lookup and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const BurnText& c, std::ostream* os) { *os << c.name; }

class BurnAlertText : public ::testing::TestWithParam<BurnText> {};

TEST_P(BurnAlertText, TheBubbleShowsTheLocalisedText) {
  const BurnText& c = GetParam();
  game::Harness h;
  // The language is saved before the scene loads, so whatever reads it during loading already sees
  // the case's value.
  h.prefs().setString(keys::currentLanguage, c.language);
  h.setLevel(1, 6);
  // The list is indexed from zero, so level 6 is entry 5.
  Globals::Theme1_ProductList[5] = {1, 12};  // a veg burger and a chicken leg
  h.load("ThemeRestaurent");
  h.step(200);
  c.cook(h);
  // Cooking, burning and a 0.2 s margin, turned into whole frames: for the leg 3.05 + 4 + 0.2 =
  // 7.25 s, which at 50 frames a second truncates to 362 steps.
  h.step(static_cast<int>((3.05f + c.burnAfter + 0.2f) * kFps));
  auto pieces = h.findAllPrefix(c.prefix);
  ASSERT_FALSE(pieces.empty());
  ASSERT_EQ(pieces.back()->tag(), "overburnedIngredient");
  BuyAlertController* alert = BuyAlertController::find();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(alert->gameObject().activeInHierarchy());
  engine::Loc::setLanguage(c.language);
  EXPECT_EQ(h.find("LevelHUD/BuyAlert/Alert/Text")->getComponent<engine::Label>()->text,
            engine::Loc::get("GameScene.BurnAlert"));
  Globals::reset();
}

// The leg takes two drags onto the same grill, the spice second.
void cookLeg(game::Harness& h) {
  h.drag("ChickenLegTray", "Grill_1");
  h.drag("SpiceJar", "Grill_1");
}
void cookPatty(game::Harness& h) { h.drag("IngredientVegPatty", "Grill_1"); }

INSTANTIATE_TEST_SUITE_P(Kitchen, BurnAlertText,
                         ::testing::Values(BurnText{"ChickenLegGerman", "de", cookLeg, "Chicken_", 4},
                                           BurnText{"ChickenLegEnglish", "en", cookLeg, "Chicken_", 4},
                                           BurnText{"VegPattyJapanese", "ja", cookPatty, "VegPatty_", 5}),
                         [](const ::testing::TestParamInfo<BurnText>& i) { return std::string(i.param.name); });

}  // namespace
