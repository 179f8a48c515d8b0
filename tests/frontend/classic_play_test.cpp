// The older play scene: restaurant levels in the modes the older menu chooses, the older HUD's
// end panels, and the pause controller.
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/time.h"
#include "frontend/pause_manager.h"
#include "levelplay/main_game_controller.h"
#include "menu_fixture.h"

class ClassicPlayTest : public MenuTest {
 protected:
  MainGameController* open(const std::string& mode) {
    prefs().setString("gameMode", mode);
    h.load("ClassicKitchen");
    h.step(2);
    return obj("GameController")->getComponent<MainGameController>();
  }
  float volume() { return h.engine().audio().globalVolume(); }
  // Lets the start delay pass, then the level's last customer walks out with the target made.
  void finish(MainGameController* gc) {
    ASSERT_TRUE(h.stepUntil([&] { return gc->startGamePlay; }, 3000));
    MainGameController::totalMoneyMade = MainGameController::requiredBalance;
    MainGameController::allCustomer = MainGameController::satisfiedCustomers = gc->maxCustomer + 1;
    gc->deadCustomerCount = gc->maxCustomer + 1;
    h.step();
    ASSERT_TRUE(MainGameController::gameIsFinished);
  }
};

TEST_F(ClassicPlayTest, TheModesOfTheOlderMenuArePlayedThere) {
  struct Case {
    const char* mode;
    int careerLevel;  // 0: none picked yet
    int level;        // the restaurant level played
    bool clockRuns;
  } cases[] = {{"FREEPLAY", 0, 2, true}, {"LIMITED_CUSTOMER", 3, 9, false}, {"CAREER", 6, 15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    prefs().deleteAll();
    Globals::reset();
    if (c.careerLevel) prefs().setInt("careerLevelID", c.careerLevel);
    MainGameController* gc = open(c.mode);
    EXPECT_EQ(MainGameController::gameMode, c.mode);
    EXPECT_EQ(Globals::currentTheme, 1);
    EXPECT_EQ(Globals::currentLavel, c.level);
    EXPECT_NE(Globals::currentOrderList(), nullptr);
    EXPECT_FALSE(gc->isTutorial);
    EXPECT_FALSE(gc->isTimeMode);
    EXPECT_EQ(label("ClassicHUD/Board/Level/Number"), std::to_string(c.level));
    ASSERT_TRUE(h.stepUntil([&] { return gc->customerCount > 0; }, 3000));
    std::string clock = label("ClassicHUD/Board/Clock/Time");
    seconds(3);
    EXPECT_EQ(label("ClassicHUD/Board/Clock/Time") != clock, c.clockRuns);
    EXPECT_TRUE(shown("ClassicHUD/Board/Customers"));
  }
}

TEST_F(ClassicPlayTest, AWonLevelShowsItsStarsAndItsEndControls) {
  MainGameController* gc = open("LIMITED_CUSTOMER");
  finish(gc);
  EXPECT_TRUE(shown("ClassicHUD/EndWin"));
  EXPECT_FALSE(shown("ClassicHUD/EndLose"));
  seconds(1.5f);
  EXPECT_TRUE(shown("ClassicHUD/EndWin/Stars/Star3"));
  EXPECT_EQ(prefs().getInt("star_1_2"), 3);
  h.tap("ClassicHUD/EndWin/End-Next");
  h.step();
  EXPECT_EQ(h.sceneName(), "ClassicKitchen");
  EXPECT_FALSE(shown("ClassicHUD/EndWin"));

  gc = obj("GameController")->getComponent<MainGameController>();
  finish(gc);
  h.tap("ClassicHUD/EndWin/End-Menu");
  h.step();
  EXPECT_EQ(h.sceneName(), "ClassicMenu");
}

TEST_F(ClassicPlayTest, PauseFreezesTimeAndSilencesEverythingUntilResumed) {
  open("FREEPLAY");
  auto* pause = obj("Pause")->getComponent<PauseManager>();
  EXPECT_FALSE(shown("ClassicHUD/PausePlane"));
  h.tap("ClassicHUD/PauseBtn");
  EXPECT_TRUE(PauseManager::isPaused);
  EXPECT_TRUE(shown("ClassicHUD/PausePlane"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(volume(), 0);
  h.tap("ClassicHUD/PausePlane/Btn-Resume");
  EXPECT_FALSE(PauseManager::isPaused);
  EXPECT_FALSE(shown("ClassicHUD/PausePlane"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(volume(), 1);

  // P and a released back key toggle too; two pauses in a row return to the scale saved first.
  engine::Time::setTimeScale(0.5f);
  h.key("p");
  EXPECT_EQ(pause->currentPage, PauseManager::Page::PAUSE);
  h.key("p");
  EXPECT_EQ(pause->currentPage, PauseManager::Page::PLAY);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  h.key("escape");
  EXPECT_TRUE(PauseManager::isPaused);
  h.key("escape");
  EXPECT_FALSE(PauseManager::isPaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// The level controller's own pause needs a panel to undo it; here the back key is the pause
// controller's alone, so it never leaves the level frozen.
TEST_F(ClassicPlayTest, TheBackKeyNeverFreezesTheLevelForGood) {
  MainGameController* gc = open("FREEPLAY");
  gc->enablePauseButton = true;  // as after the in-level purchase panel closed
  h.key("escape");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  h.key("escape");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ClassicPlayTest, ThePauseButtonIsDeadOnceTheLevelEndsButResumeStillWorks) {
  MainGameController* gc = open("LIMITED_CUSTOMER");
  finish(gc);
  h.tap("ClassicHUD/PauseBtn");
  EXPECT_FALSE(PauseManager::isPaused);
  h.key("p");
  ASSERT_TRUE(PauseManager::isPaused);
  h.tap("ClassicHUD/PausePlane/Btn-Resume");
  EXPECT_FALSE(PauseManager::isPaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ClassicPlayTest, MenuAndRestartLeaveThePauseBehind) {
  struct Case {
    const char* control;  // a tap object, or "r" for the key
    const char* scene;
  } cases[] = {{"ClassicHUD/PausePlane/Btn-Menu", "ClassicMenu"},
               {"ClassicHUD/PausePlane/Btn-Restart", "ClassicKitchen"},
               {"r", "ClassicKitchen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    open("FREEPLAY");
    h.tap("ClassicHUD/PauseBtn");
    ASSERT_TRUE(PauseManager::isPaused);
    if (std::string(c.control) == "r") {
      h.key("r");
    } else {
      h.tap(c.control);
    }
    h.step();
    EXPECT_EQ(h.sceneName(), c.scene);
    EXPECT_FALSE(PauseManager::isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(volume(), 1);  // a restart while paused does not leave the game silent
  }
}

// As in the restaurant, the customers are drawn behind a counter front that spans the kitchen
// (walking in, only their heads show over it) and behind the drink machine.
TEST_F(ClassicPlayTest, CustomersAreDrawnBehindTheCounterAndTheDrinkMachine) {
  open("FREEPLAY");
  int customer = engine::sortingLayerIndex("Customer");
  auto* front = obj("CounterFront")->getComponent<engine::SpriteRenderer>();
  auto* machine = obj("CoffeeMaker")->getComponent<engine::SpriteRenderer>();
  ASSERT_NE(front, nullptr);
  EXPECT_GT(engine::sortingLayerIndex(front->sortingLayer), customer);
  EXPECT_GT(engine::sortingLayerIndex(machine->sortingLayer), customer);
  engine::Vec3 at = obj("CounterFront")->transform().position();
  EXPECT_GE(front->worldSize().x, 17.8f);  // the whole view
  EXPECT_GT(at.y + front->worldSize().y / 2, 0.7f) << "its top edge hides where the half figures end";
}

// The older career map opens its levels one by one: each won on the older play scene opens the
// next, the whole way from the menu and back. (Nothing wrote the map's progress before, so its
// levels 2 to 6 stayed locked for good.)
TEST_F(ClassicPlayTest, EachCareerLevelWonOpensTheNextOnTheMap) {
  auto openMap = [&](const char* sign) {
    h.load("ClassicMenu");
    h.step(2);
    h.tap(sign);
    seconds(1.2f);
    ASSERT_EQ(h.sceneName(), "ClassicCareer");
  };
  auto locked = [&](int k) { return label("Level" + std::to_string(k) + "/Number") == "Locked"; };
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    openMap("Button-02");
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(locked(j), j > k) << "level " << j;
    if (k == 6) break;
    h.tap("Level" + std::to_string(k));
    seconds(0.5f);
    ASSERT_EQ(h.sceneName(), "ClassicKitchen");
    finish(obj("GameController")->getComponent<MainGameController>());
    EXPECT_EQ(prefs().getInt("userLevelAdvance"), k);
    h.tap("ClassicHUD/EndWin/End-Menu");
    h.step();
  }
}

TEST_F(ClassicPlayTest, OnlyAWinPickedFromTheMapAdvancesItAndNeverLowersIt) {
  struct Case {
    const char* mode;
    int careerLevel;
    int advanceBefore;  // -1: never saved
    bool win;
    int advanceAfter;                                // -1: still not saved
  } cases[] = {{"LIMITED_CUSTOMER", 2, 1, true, 2},  // the map's other mode
               {"CAREER", 3, 2, false, 2},           // lost
               {"CAREER", 1, 4, true, 4},            // an old level replayed
               {"FREEPLAY", 1, -1, true, -1}};       // free play does not come from the map
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.careerLevel));
    prefs().deleteAll();
    Globals::reset();
    prefs().setInt("careerLevelID", c.careerLevel);
    if (c.advanceBefore >= 0) prefs().setInt("userLevelAdvance", c.advanceBefore);
    MainGameController* gc = open(c.mode);
    ASSERT_TRUE(h.stepUntil([&] { return gc->startGamePlay; }, 3000));
    MainGameController::totalMoneyMade = MainGameController::requiredBalance - (c.win ? 0 : 1);
    MainGameController::allCustomer = MainGameController::satisfiedCustomers = gc->maxCustomer + 1;
    gc->deadCustomerCount = gc->maxCustomer + 1;
    h.step();
    ASSERT_TRUE(MainGameController::gameIsFinished);
    EXPECT_EQ(shown("ClassicHUD/EndWin"), c.win);
    if (c.advanceAfter < 0) {
      EXPECT_FALSE(prefs().hasKey("userLevelAdvance"));
    } else {
      EXPECT_EQ(prefs().getInt("userLevelAdvance"), c.advanceAfter);
    }
  }
}
