// The sea beach as the player reaches it: winning the restaurant's last level opens it with the
// new-theme message, its map leads into its kitchen, and its results are saved under theme 2.
#include "../levelplay/level_end.h"
#include "engine/scene.h"
#include "frontend/theme_controller.h"
#include "levelplay/hud/game_ui_controller.h"
#include "levelplay/main_game_controller.h"
#include "menu_fixture.h"

namespace {

MainGameController* levelController(game::Harness& h) {
  engine::GameObject* g = h.find("GameController");
  return g ? g->getComponent<MainGameController>() : nullptr;
}

}  // namespace

TEST_F(MenuTest, WinningTheRestaurantsLastLevelOpensTheBeach) {
  prefs().setInt("maxunlocktheme", 1);
  prefs().setInt("maxUnlockLevel1", 30);
  prefs().setString("gameMode", "CAREER");
  h.setLevel(1, 30);
  h.load("ThemeRestaurent");
  MainGameController* gc = levelController(h);
  ASSERT_NE(gc, nullptr);
  levelplay_test::endLevelWith(h, gc, 1000, 5, 5, 0, 100);
  EXPECT_EQ(prefs().getInt("maxunlocktheme"), 2);
  EXPECT_TRUE(ThemeSelectionController::isNewThemeUnlocked);

  // Next after level 30 goes to the themes, which announce the new one once and open it.
  seconds(1);
  click("LevelHUD/GameWinPanel/NextButton");
  h.step(2);
  ASSERT_EQ(h.sceneName(), "SelectTheme");
  seconds(0.6f);
  EXPECT_NEAR(obj("ThemeScreen/NewThemeMessage")->transform().localScale().x, 1.0f, 1e-3);
  EXPECT_FALSE(shown("ThemeScreen/Strip/Content/Theme2/Lock"));
  EXPECT_TRUE(obj("ThemeScreen/Strip/Content/Theme2")->getComponent<ThemeController>()->isOpen);
  EXPECT_FALSE(obj("ThemeScreen/Strip/Content/Theme3")->getComponent<ThemeController>()->isOpen);

  seconds(1.0f);
  click("ThemeScreen/Strip/Content/Theme2");
  ASSERT_EQ(h.sceneName(), "SeaThemeLevel");
  h.step(2);
  EXPECT_FALSE(shown("LevelMap/Page1/Level1/Lock"));
  EXPECT_TRUE(shown("LevelMap/Page1/Level2/Lock"));
  click("LevelMap/Page1/Level1");
  h.step(2);
  ASSERT_EQ(h.sceneName(), "ThemeSeaBeach");
  EXPECT_EQ(Globals::currentTheme, 2);
  EXPECT_EQ(Globals::currentLavel, 1);
  EXPECT_FALSE(prefs().hasKey("showindicator"));  // the first-play guide is the restaurant's
}

TEST_F(MenuTest, ABeachWinSavesThemeTwosKeysAndUnlocksTheNextLevel) {
  prefs().setInt("maxunlocktheme", 2);
  prefs().setInt("maxUnlockLevel2", 4);
  prefs().setString("gameMode", "CAREER");
  prefs().setFloat("gameCoin", 300);
  h.setLevel(2, 4);
  h.load("ThemeSeaBeach");
  MainGameController* gc = levelController(h);
  ASSERT_NE(gc, nullptr);
  float target = gc->targetCoin[3];
  levelplay_test::endLevelWith(h, gc, target + 20, 5, 5, 0);

  EXPECT_TRUE(shown("LevelHUD/GameWinPanel"));
  EXPECT_EQ(prefs().getInt("maxUnlockLevel2"), 5);
  EXPECT_EQ(prefs().getInt("star_2_4"), 3);
  EXPECT_FLOAT_EQ(prefs().getFloat("levelscore2_4"), target + 20);
  EXPECT_EQ(prefs().getInt("maxunlocktheme"), 2);  // only level 30 opens a theme
  EXPECT_FALSE(prefs().hasKey("star_1_4"));
  EXPECT_FALSE(prefs().hasKey("maxUnlockLevel1"));

  // The next level is the beach's level 5, in the same kitchen.
  seconds(1);
  click("LevelHUD/GameWinPanel/NextButton");
  h.step(2);
  EXPECT_EQ(h.sceneName(), "ThemeSeaBeach");
  EXPECT_EQ(Globals::currentLavel, 5);
}

TEST_F(MenuTest, ABeachLossSavesNoProgress) {
  prefs().setInt("maxUnlockLevel2", 4);
  prefs().setString("gameMode", "CAREER");
  h.setLevel(2, 4);
  h.load("ThemeSeaBeach");
  MainGameController* gc = levelController(h);
  ASSERT_NE(gc, nullptr);
  levelplay_test::endLevelWith(h, gc, 10, 5, 1, 2);
  EXPECT_TRUE(shown("LevelHUD/GameLoosePanel"));
  EXPECT_EQ(prefs().getInt("maxUnlockLevel2"), 4);
  EXPECT_FALSE(prefs().hasKey("star_2_4"));
  EXPECT_FALSE(prefs().hasKey("levelscore2_4"));
  EXPECT_EQ(prefs().getInt("wasteingredient"), 2);
}
