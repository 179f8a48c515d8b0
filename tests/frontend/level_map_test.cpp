// The per-theme level maps: unlock key, lock look, stars, pulse, paging and taps.
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/prefs.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "frontend/level_block_controller.h"
#include "frontend/level_screen_movement_controller.h"
#include "menu_fixture.h"
#include "services/screen_helpers.h"

namespace {
// The block of a level: 15 a page.
std::string blockPath(int level) {
  return "LevelMap/Page" + std::to_string(level <= 15 ? 1 : 2) + "/Level" + std::to_string(level);
}
LevelBlockController* block(game::Harness& h, int level) {
  return h.find(blockPath(level))->getComponent<LevelBlockController>();
}
LevelScreenMovementController* pager(game::Harness& h) {
  return h.find("Pager")->getComponent<LevelScreenMovementController>();
}
float pageDistance(game::Harness& h) { return pager(h)->pageDistance; }
}  // namespace

TEST_F(MenuTest, NewInstallOpensLevelOneOnlyAndItPulses) {
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(3);
  EXPECT_EQ(prefs().getInt("maxUnlockLevel1"), 1);
  EXPECT_EQ(Globals::_maxUnlockedLevel, 1);
  EXPECT_EQ(label(blockPath(1) + "/Number"), "1");
  EXPECT_FALSE(shown(blockPath(1) + "/Lock"));
  EXPECT_TRUE(block(h, 1)->pulsing());
  for (int lv : {2, 15, 16, 30}) {
    EXPECT_EQ(label(blockPath(lv) + "/Number"), "") << lv;
    EXPECT_TRUE(shown(blockPath(lv) + "/Lock")) << lv;
    EXPECT_FALSE(block(h, lv)->pulsing()) << lv;
  }
  float s0 = obj(blockPath(1))->transform().localScale().x;
  seconds(0.5f);
  float s1 = obj(blockPath(1))->transform().localScale().x;
  EXPECT_GE(s0, 0.95f - 1e-4);
  EXPECT_LE(s1, 1.05f + 1e-4);
  EXPECT_GT(s1, s0);
}

TEST_F(MenuTest, FirstRestaurantLevelTapShowsTheIndicatorOnceThenPlays) {
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(2);
  click(blockPath(1));
  EXPECT_EQ(prefs().getInt("showindicator"), 1);
  EXPECT_EQ(prefs().getString("gameMode"), "CAREER");
  EXPECT_EQ(Globals::currentLavel, 1);
  EXPECT_EQ(h.sceneName(), "HelperScene");

  prefs().setInt("maxUnlockLevel1", 3);
  h.load("RestaurentThemeLevel");
  h.step(2);
  click(blockPath(3));
  EXPECT_EQ(Globals::currentLavel, 3);
  EXPECT_EQ(h.sceneName(), "ThemeRestaurent");
}

TEST_F(MenuTest, StarsShowPerLevelAndNoneOnALockedLevel) {
  h.setLevel(3, 0);
  prefs().setInt("maxUnlockLevel3", 5);
  prefs().setInt("star_3_1", 3);
  prefs().setInt("star_3_4", 2);
  prefs().setInt("star_3_6", 3);  // locked: its stored stars do not show
  h.load("HomeThemeLevel");
  h.step(2);
  struct Case {
    int level, stars;
  } cases[] = {{1, 3}, {2, 0}, {4, 2}, {5, 0}, {6, 0}};
  for (const Case& c : cases) {
    std::string b = blockPath(c.level);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(shown(b + "/Star" + std::to_string(k)), k <= c.stars) << "level " << c.level << " star " << k;
    }
  }
  EXPECT_TRUE(block(h, 5)->pulsing());
}

TEST_F(MenuTest, MapSlidesToItsLaterHalfOnlyPastFifteen) {
  struct Case {
    int unlocked;
    bool slides;
  } cases[] = {{15, false}, {16, true}, {30, true}};
  for (const Case& c : cases) {
    game::Harness run;
    Globals::currentTheme = 2;
    run.prefs().setInt("maxUnlockLevel2", c.unlocked);
    run.load("SeaThemeLevel");
    run.step(20);  // 0.4 s: not yet moving
    EXPECT_FLOAT_EQ(run.find("LevelMap")->transform().localPosition().x, 0) << c.unlocked;
    run.step(80);
    float x = run.find("LevelMap")->transform().localPosition().x;
    EXPECT_NEAR(x, c.slides ? -pageDistance(run) : 0, 1e-3) << c.unlocked;
    EXPECT_EQ(pager(run)->slotNo, c.slides ? 1 : 0) << c.unlocked;
    EXPECT_TRUE(block(run, c.unlocked)->pulsing()) << c.unlocked;
    EXPECT_FALSE(run.find(blockPath(c.unlocked) + "/Lock")->activeInHierarchy());
  }
}

// Every map pages both ways by swipes, slow or brisk, and by its dots, so a player far into a
// theme can replay its first levels; a swipe is never a tap on the block it started on.
TEST_F(MenuTest, EveryMapPagesBothWaysAndLevelOneStaysReachable) {
  struct Case {
    int theme;
    const char* map;
    int unlocked;
  } cases[] = {{1, "RestaurentThemeLevel", 16},
               {2, "SeaThemeLevel", 30},
               {3, "HomeThemeLevel", 30},
               {4, "BakeryThemeLevel", 16}};
  const engine::Vec2 left{200, 240}, right{650, 240};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    game::Harness run;
    Globals::reset();
    run.setLevel(c.theme, 1);
    run.prefs().setInt("maxUnlockLevel" + std::to_string(c.theme), c.unlocked);
    run.prefs().setInt("showindicator", 1);
    run.load(c.map);
    run.step(100);  // the slide to the newest level's page is over
    ASSERT_EQ(pager(run)->slotNo, 1);
    EXPECT_EQ(run.find("PageSign/Range")->getComponent<engine::Label>()->text, "16 – 30  /  30");

    run.swipe(left, right, 60);  // slow: about 2 pixels a frame, the release decides
    run.step(40);
    EXPECT_EQ(pager(run)->slotNo, 0);
    EXPECT_NEAR(run.find("LevelMap")->transform().localPosition().x, 0, 1e-3);
    EXPECT_EQ(run.find("PageSign/Range")->getComponent<engine::Label>()->text, "1 – 15  /  30");
    EXPECT_EQ(run.sceneName(), c.map) << "a swipe opened a level";

    run.swipe(right, left, 4);  // brisk: the page turns while the finger is still down
    run.step(40);
    EXPECT_EQ(pager(run)->slotNo, 1);
    run.swipe(left, right, 4);
    run.step(40);
    EXPECT_EQ(pager(run)->slotNo, 0);

    run.clickButton("PageSign/Dot2");
    run.step(40);
    EXPECT_EQ(pager(run)->slotNo, 1);
    EXPECT_NEAR(run.find("LevelMap")->transform().localPosition().x, -pageDistance(run), 1e-3);
    run.clickButton("PageSign/Dot1");
    run.step(40);
    EXPECT_EQ(pager(run)->slotNo, 0);

    run.clickButton(blockPath(1));
    EXPECT_EQ(run.sceneName(), screens::playScene(c.theme));
  }
}

TEST_F(MenuTest, SwipesPastTheEndsAndDuringASlideDoNothing) {
  h.setLevel(1, 0);
  prefs().setInt("maxUnlockLevel1", 3);
  h.load("RestaurentThemeLevel");
  h.step(60);
  const engine::Vec2 left{200, 240}, right{650, 240};
  h.swipe(left, right, 4);  // right on the first page: there is no page before it
  h.step(40);
  EXPECT_EQ(pager(h)->slotNo, 0);
  EXPECT_FLOAT_EQ(obj("LevelMap")->transform().localPosition().x, 0);
  h.swipe(right, left, 4);
  h.swipe(left, right, 4);  // while the first slide runs
  h.step(40);
  EXPECT_EQ(pager(h)->slotNo, 1);
  h.swipe(right, left, 4);  // left on the last page
  h.step(40);
  EXPECT_EQ(pager(h)->slotNo, 1);
}

TEST_F(MenuTest, LockedLevelShakesAndLoadsNothing) {
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(2);
  engine::Vec3 rest = obj(blockPath(2))->transform().localPosition();
  click(blockPath(2));
  h.step(3);
  EXPECT_EQ(h.sceneName(), "RestaurentThemeLevel");
  EXPECT_FALSE(prefs().hasKey("gameMode"));
  EXPECT_NE(obj(blockPath(2))->transform().localPosition().x, rest.x);
  click(blockPath(2));  // a second tap restarts the shake from the block's place
  seconds(1.2f);
  EXPECT_FLOAT_EQ(obj(blockPath(2))->transform().localPosition().x, rest.x);
  EXPECT_FLOAT_EQ(obj(blockPath(2))->transform().localPosition().y, rest.y);
}

TEST_F(MenuTest, ALevelOfAThemeWithoutItsKitchenLeavesTheIndicatorAlone) {
  // Only the restaurant's play scene is part of the game so far: other themes' levels answer
  // like locked ones, and "showindicator" is theme 1's alone.
  h.setLevel(2, 0);
  h.load("SeaThemeLevel");
  h.step(2);
  click(blockPath(1));
  h.step(2);
  EXPECT_FALSE(prefs().hasKey("showindicator"));
  bool sceneExists = h.engine().loader().sceneExists("ThemeSeaBeach");
  EXPECT_EQ(h.sceneName(), sceneExists ? "ThemeSeaBeach" : "SeaThemeLevel");
}

TEST_F(MenuTest, BackControlsOfAMapReturnToThemeSelection) {
  h.setLevel(4, 0);
  h.load("BakeryThemeLevel");
  h.step(2);
  click("BackButton");
  EXPECT_EQ(h.sceneName(), "SelectTheme");
  // The click has left the map, so it is loaded again to give the key the same start.
  h.load("BakeryThemeLevel");
  h.step(2);
  h.key("escape");
  EXPECT_EQ(h.sceneName(), "SelectTheme");
}

TEST_F(MenuTest, AHeldBackKeyGoesBackOneScreenOnly) {
  // A press of the back key lasts several frames; each screen answers its first frame only, so
  // the map does not fall through theme selection to the menu's exit question.
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(2);
  // The key stays down for six frames, across the change of scene. If theme selection took the
  // held key as a new press, the game would end on "MainScene".
  h.engine().input().keyDown("escape");
  h.step(6);
  h.engine().input().keyUp("escape");
  h.step(2);
  EXPECT_EQ(h.sceneName(), "SelectTheme");
}
