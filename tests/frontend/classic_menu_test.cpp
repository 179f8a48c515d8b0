// The older tap-menu screens: the five-button menu, the career map, their back controls, and
// the buttons of the main flow that lead to them and to the equipment screens.
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "frontend/career_map_manager.h"
#include "menu_fixture.h"

// Drives the older tap-menu screens through the shared harness: preferences are set, a scene is
// opened, a sign or level is tapped, and the labels, preferences and scene name are checked.
// Preferences carry the player's choice from one screen to the next. A screen reads them as it
// opens, so tests write them first and reopen the scene to see a change.
class ClassicMenuTest : public MenuTest {
 protected:
  void open(const std::string& scene) {
    h.load(scene);
    h.step(2);
  }
  // A tap on a world object: press, a frame, release (the tap), a frame.
  void tap(const std::string& object) { h.tap(object); }
};

TEST_F(ClassicMenuTest, EachMenuSignSetsItsModeAndOpensItsScreenASecondLater) {
  struct Case {
    const char* sign;
    const char* mode;  // what "gameMode" holds afterwards
    const char* scene;
  } cases[] = {{"Button-01", "FREEPLAY", "ClassicKitchen"},
               {"Button-02", "CAREER", "ClassicCareer"},
               {"Button-03", "SAVED", "ClassicShop"},
               {"Button-04", "SAVED", "ClassicCoins"},
               {"Button-05", "LIMITED_CUSTOMER", "ClassicCareer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sign);
    // Seeds a marker value: the two rows that expect "SAVED" prove that their signs leave the mode
    // alone.
    prefs().setString("gameMode", "SAVED");
    open("ClassicMenu");
    tap(c.sign);
    EXPECT_EQ(prefs().getString("gameMode"), c.mode);
    // Checks at 0.9 s and 1.1 s bracket the one-second delay from both sides.
    seconds(0.9f);
    EXPECT_EQ(h.sceneName(), "ClassicMenu");
    seconds(0.2f);
    EXPECT_EQ(h.sceneName(), c.scene);
  }
}

TEST_F(ClassicMenuTest, TheMenuShowsTheOlderCoinsAndNotTheMainBalance) {
  prefs().setFloat("gameCoin", 500);
  open("ClassicMenu");
  EXPECT_EQ(label("Money/Text"), "Coins: $0");
  prefs().setInt("PlayerMoney", 1250);
  open("ClassicMenu");
  EXPECT_EQ(label("Money/Text"), "Coins: $1250");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ClassicMenuTest, ThePressAnimationHoldsOffTapsUntilTheSignIsBackToItsSize) {
  open("ClassicMenu");
  engine::Vec3 rest = obj("Button-03")->transform().localScale();
  tap("Button-03");
  EXPECT_GT(obj("Button-03")->transform().localScale().x, rest.x);
  tap("Button-01");  // during the animation: ignored
  EXPECT_NE(prefs().getString("gameMode"), "FREEPLAY");
  // Long enough for the animation to end, yet short of the one-second scene change, so the sign is
  // still there to measure.
  seconds(0.5f);
  EXPECT_NEAR(obj("Button-03")->transform().localScale().x, rest.x, 1e-4);
  EXPECT_NEAR(obj("Button-03")->transform().localScale().z, rest.z, 1e-4);
}

TEST_F(ClassicMenuTest, OnlyTheFirstCareerLevelIsOpenUntilTheCareerAdvances) {
  open("ClassicCareer");
  EXPECT_EQ(label("Level1/Number"), "1");
  for (int k = 2; k <= 6; ++k) {
    std::string level = "Level" + std::to_string(k);
    EXPECT_EQ(label(level + "/Number"), "Locked") << k;
    // A locked level is half transparent and its collider is off, so a tap cannot hit it.
    EXPECT_FLOAT_EQ(obj(level)->getComponent<engine::SpriteRenderer>()->color.a, 0.5f) << k;
    EXPECT_FALSE(obj(level)->getComponent<engine::BoxCollider>()->enabled()) << k;
  }
  tap("Level3");
  // Longer than the 0.3 s in which an open level starts the play scene, so a wrongly accepted tap
  // would show here.
  seconds(0.5f);
  EXPECT_EQ(h.sceneName(), "ClassicCareer");
  EXPECT_FALSE(prefs().hasKey("careerLevelID"));

  // The value counts levels passed, and the one after it opens too: 2 opens level 3 and keeps
  // level 4 locked.
  prefs().setInt("userLevelAdvance", 2);
  open("ClassicCareer");
  EXPECT_EQ(CareerMapManager::userLevelAdvance, 2);
  EXPECT_EQ(label("Level3/Number"), "3");
  EXPECT_EQ(label("Level4/Number"), "Locked");
}

TEST_F(ClassicMenuTest, ALevelTapWritesItsCareerKeysAndOpensThePlayScene) {
  prefs().setInt("userLevelAdvance", 5);
  open("ClassicCareer");
  tap("Level2");
  // The keys are checked before any further wait, as they must be stored before the play scene
  // opens.
  EXPECT_EQ(prefs().getInt("careerLevelID"), 2);
  EXPECT_EQ(prefs().getInt("careerPrize"), 150);
  EXPECT_EQ(prefs().getInt("careerGoalBallance"), 190);
  EXPECT_EQ(prefs().getInt("careerAvailableTime"), 105);
  EXPECT_EQ(prefs().getInt("availableProducts"), 2);
  EXPECT_EQ(prefs().getInt("careerProduct_0"), 1);
  EXPECT_EQ(prefs().getInt("careerProduct_1"), 12);
  // Two products fill indices 0 and 1, so no key exists at index 2.
  EXPECT_FALSE(prefs().hasKey("careerProduct_2"));
  EXPECT_EQ(prefs().getInt("canUseCandy"), 1);
  seconds(0.3f);
  EXPECT_EQ(h.sceneName(), "ClassicKitchen");
}
