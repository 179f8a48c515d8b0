// The per-theme level maps: unlock key, lock look, stars, pulse, the slide past 15 and taps.
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/prefs.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "frontend/level_block_controller.h"
#include "menu_fixture.h"

namespace {
// Loads the theme maps with prepared saved keys and checks how the blocks look and what a tap
// does. The highest unlocked level, stored per theme, drives most of it: which blocks carry a
// lock, which one pulses and whether the map slides. It therefore has to be stored before the
// scene loads, and a few frames must pass before the blocks are read. Block pointers belong to the
// loaded scene and are looked up again after a load.
LevelBlockController* block(game::Harness& h, int level) {
  return h.find("LevelMap/Level" + std::to_string(level))->getComponent<LevelBlockController>();
}
}  // namespace

TEST_F(MenuTest, NewInstallOpensLevelOneOnlyAndItPulses) {
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(3);
  EXPECT_EQ(prefs().getInt("maxUnlockLevel1"), 1);
  EXPECT_EQ(Globals::_maxUnlockedLevel, 1);
  EXPECT_EQ(label("LevelMap/Level1/Number"), "1");
  EXPECT_FALSE(shown("LevelMap/Level1/Lock"));
  EXPECT_TRUE(block(h, 1)->pulsing());
  // 15 and 16 lie on either side of the map's halfway point, 2 and 30 at the ends of the locked
  // range.
  for (int lv : {2, 15, 16, 30}) {
    EXPECT_EQ(label("LevelMap/Level" + std::to_string(lv) + "/Number"), "") << lv;
    EXPECT_TRUE(shown("LevelMap/Level" + std::to_string(lv) + "/Lock")) << lv;
    EXPECT_FALSE(block(h, lv)->pulsing()) << lv;
  }
  // Two samples, 25 steps apart, must lie between 0.95 and 1.05 and the second must be larger: the
  // block is growing, not just set to a size.
  float s0 = obj("LevelMap/Level1")->transform().localScale().x;
  seconds(0.5f);
  float s1 = obj("LevelMap/Level1")->transform().localScale().x;
  EXPECT_GE(s0, 0.95f - 1e-4);
  EXPECT_LE(s1, 1.05f + 1e-4);
  EXPECT_GT(s1, s0);
}

TEST_F(MenuTest, FirstRestaurantLevelTapShowsTheIndicatorOnceThenPlays) {
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(2);
  click("LevelMap/Level1");
  EXPECT_EQ(prefs().getInt("showindicator"), 1);
  EXPECT_EQ(prefs().getString("gameMode"), "CAREER");
  EXPECT_EQ(Globals::currentLavel, 1);
  EXPECT_EQ(h.sceneName(), "HelperScene");

  // The same saved keys go on into the second half, so "showindicator" is already 1 when level 3
  // is tapped, and the play scene loads directly.
  prefs().setInt("maxUnlockLevel1", 3);
  h.load("RestaurentThemeLevel");
  h.step(2);
  click("LevelMap/Level3");
  EXPECT_EQ(Globals::currentLavel, 3);
  EXPECT_EQ(h.sceneName(), "ThemeRestaurent");
}

TEST_F(MenuTest, StarsShowPerLevelAndNoneOnALockedLevel) {
  h.setLevel(3, 0);
  // Level 5 is the newest open level and has no stars yet; level 6 is the first locked one.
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
    std::string b = "LevelMap/Level" + std::to_string(c.level);
    for (int k = 1; k <= 3; ++k) {
      // Stars fill from the first: 2 stored for level 4 show Star1 and Star2 but not Star3.
      EXPECT_EQ(shown(b + "/Star" + std::to_string(k)), k <= c.stars) << "level " << c.level << " star " << k;
    }
  }
  // The pulse marks the highest unlocked level, here 5, not the first level without stars, which
  // is 2.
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
    // 100 steps, or 2 s, have passed by now, enough for the wait and the whole slide.
    run.step(80);
    float x = run.find("LevelMap")->transform().localPosition().x;
    if (c.slides) {
      EXPECT_NEAR(x, -3.56f, 1e-3) << c.unlocked;
      // The tween turns itself off at its end, so it no longer holds the map's position.
      EXPECT_FALSE(run.find("LevelMap")->getComponent<engine::TweenPosition>()->enabled());
    } else {
      EXPECT_FLOAT_EQ(x, 0) << c.unlocked;
    }
    auto* newest = run.find("LevelMap/Level" + std::to_string(c.unlocked))->getComponent<LevelBlockController>();
    EXPECT_TRUE(newest->pulsing()) << c.unlocked;
    EXPECT_FALSE(run.find("LevelMap/Level" + std::to_string(c.unlocked) + "/Lock")->activeInHierarchy());
  }
}

TEST_F(MenuTest, LockedLevelShakesAndLoadsNothing) {
  h.setLevel(1, 0);
  h.load("RestaurentThemeLevel");
  h.step(2);
  engine::Vec3 rest = obj("LevelMap/Level2")->transform().localPosition();
  click("LevelMap/Level2");
  h.step(3);
  EXPECT_EQ(h.sceneName(), "RestaurentThemeLevel");
  // A locked tap must not write the mode either, as an accepted one does before its scene loads.
  EXPECT_FALSE(prefs().hasKey("gameMode"));
  EXPECT_NE(obj("LevelMap/Level2")->transform().localPosition().x, rest.x);
  // The first shake is only a few frames old here. Were the displaced position taken as the new
  // resting place, the block would end beside its old one, and the exact comparisons below would
  // fail.
  click("LevelMap/Level2");  // a second tap restarts the shake from the block's place
  seconds(1.2f);
  EXPECT_FLOAT_EQ(obj("LevelMap/Level2")->transform().localPosition().x, rest.x);
  EXPECT_FLOAT_EQ(obj("LevelMap/Level2")->transform().localPosition().y, rest.y);
}

TEST_F(MenuTest, ALevelOfAThemeWithoutItsKitchenLeavesTheIndicatorAlone) {
  // Only the restaurant's play scene is part of the game so far: other themes' levels answer
  // like locked ones, and "showindicator" is theme 1's alone.
  h.setLevel(2, 0);
  h.load("SeaThemeLevel");
  h.step(2);
  click("LevelMap/Level1");
  h.step(2);
  EXPECT_FALSE(prefs().hasKey("showindicator"));
  // The loader is asked whether the play scene exists, so the expectation fits both cases: with it
  // the tap opens the kitchen, without it the map stays up.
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
