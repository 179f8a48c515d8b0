// The home kitchen's level ends, through the real scenes: a level won by playing writes theme
// 3's keys, a lost one writes none of them, and winning the sea beach's last level opens the
// home kitchen for play from the theme screen to its first tutorial.

#include <gtest/gtest.h>

#include <string>

#include "../stations/home_fixture.h"
#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "frontend/theme_selection_controller.h"
#include "level_end.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"

using engine::GameObject;

namespace {

using home::Home;
using home::kFps;

// Level 2: four customers, each wanting a bread toast. Every toast is made when a customer sits
// down and carried to that customer.
TEST(HomeResults, AWonLevelWritesTheHomeKitchensKeys) {
  Globals::reset();
  Home k(2, {1});
  k.h.prefs().setString(keys::gameMode, keys::modeCareer);
  k.h.prefs().setFloat(keys::gameCoin, 100);
  k.h.prefs().setInt(keys::maxUnlockLevel(3), 2);
  Globals::_maxUnlockedLevel = 2;
  auto* mgc = k.comp<MainGameController>("GameController");
  int served = 0;
  while (!MainGameController::gameIsFinished && served < 4) {
    CustomerController* c = k.customer();
    ASSERT_NE(c, nullptr) << "customer " << served + 1;
    ASSERT_NE(k.toast(), nullptr);
    k.h.drag("plate_1", c->gameObject().name());
    ASSERT_EQ(c->correctServedProduct.size(), 1u) << "customer " << served + 1;
    ++served;
  }
  ASSERT_TRUE(k.h.stepUntil([] { return MainGameController::gameIsFinished; }, 60 * kFps));
  k.h.step(5);

  EXPECT_GE(MainGameController::totalMoneyMade, MainGameController::requiredBalance);
  EXPECT_TRUE(mgc->gameWinPanel->activeSelf());
  EXPECT_FALSE(mgc->gameLoosePanel->activeSelf());
  engine::PrefsStore& p = k.h.prefs();
  EXPECT_EQ(p.getInt("star_3_2"), 3) << "no waste, every customer paid";
  EXPECT_FLOAT_EQ(p.getFloat("levelscore3_2"), MainGameController::totalMoneyMade);
  EXPECT_EQ(p.getInt("maxUnlockLevel3"), 3);
  EXPECT_EQ(p.getInt("maxUnlockLevel1"), 0) << "another theme's progress is untouched";
  EXPECT_EQ(p.getInt("item_3_0"), 4);
  EXPECT_EQ(p.getInt("breadtoastserved"), 4);
  EXPECT_EQ(p.getInt("satisfiedcustomer"), 4);
  EXPECT_EQ(p.getInt("wasteingredient"), 0);
  EXPECT_GT(p.getFloat(keys::gameCoin), 100 + MainGameController::totalMoneyMade - 1);
}

TEST(HomeResults, ALostLevelWritesNoProgress) {
  Globals::reset();
  Home k(2, {1});
  k.h.prefs().setString(keys::gameMode, keys::modeCareer);
  k.h.prefs().setInt(keys::maxUnlockLevel(3), 2);
  auto* mgc = k.comp<MainGameController>("GameController");
  ASSERT_TRUE(k.h.stepUntil([] { return MainGameController::gameIsFinished; }, 300 * kFps));
  k.h.step(5);
  EXPECT_TRUE(mgc->gameLoosePanel->activeSelf());
  EXPECT_FALSE(mgc->gameWinPanel->activeSelf());
  EXPECT_FALSE(k.h.prefs().hasKey("star_3_2"));
  EXPECT_FALSE(k.h.prefs().hasKey("levelscore3_2"));
  EXPECT_EQ(k.h.prefs().getInt("maxUnlockLevel3"), 2);
}

// The sea beach's last level won for the first time opens theme 3: the theme screen announces
// it, the home kitchen's card leads to its map, and its first level starts the bread-toast
// tutorial in the home kitchen.
TEST(HomeResults, WinningTheSeaBeachsLastLevelOpensTheHomeKitchen) {
  Globals::reset();
  ThemeSelectionController::isNewThemeUnlocked = false;
  game::Harness h;
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.prefs().setInt(keys::maxUnlockTheme, 2);
  h.prefs().setInt(keys::maxUnlockLevel(2), 30);
  Globals::_maxUnlockedLevel = 30;
  h.setLevel(2, 30);
  h.load("ThemeSeaBeach");
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  levelplay_test::endLevelWith(h, mgc, 2000, 14, 14, 0);
  EXPECT_EQ(h.prefs().getInt(keys::maxUnlockTheme), 3);
  EXPECT_TRUE(ThemeSelectionController::isNewThemeUnlocked);

  h.step(60);
  h.clickButton("LevelHUD/GameWinPanel/NextButton");  // after the last level: the theme screen
  h.step(2);
  ASSERT_EQ(h.sceneName(), "SelectTheme");
  EXPECT_FALSE(ThemeSelectionController::isNewThemeUnlocked) << "the message was shown";
  h.step(70);  // the cards take taps once the strip has settled
  EXPECT_FALSE(h.find("ThemeScreen/Strip/Content/Theme3/Lock")->activeInHierarchy());
  EXPECT_FALSE(h.find("ThemeScreen/Strip/Content/Theme3/ComingSoon")->activeInHierarchy());
  h.clickButton("ThemeScreen/Strip/Content/Theme3");
  h.step(2);
  ASSERT_EQ(h.sceneName(), "HomeThemeLevel");
  EXPECT_EQ(Globals::currentTheme, 3);
  h.clickButton("LevelMap/Page1/Level1");
  h.step(2);
  ASSERT_EQ(h.sceneName(), "ThemeHome");
  EXPECT_EQ(Globals::currentLavel, 1);
  EXPECT_EQ(h.prefs().getString(keys::gameMode), keys::modeCareer);
  mgc = h.find("GameController")->getComponent<MainGameController>();
  EXPECT_TRUE(mgc->isTutorial);
  EXPECT_EQ(mgc->currentTutorialItem, "breadtoast");
  EXPECT_NE(h.find("BreadBag"), nullptr);
}

}  // namespace
