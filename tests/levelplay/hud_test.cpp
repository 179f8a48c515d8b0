// The level's HUD and pop-ups through the real restaurant scene: target pop-up, pause panel,
// hint bubble, floating text, results panels with reward or penalty, coin count-up, stars,
// the social meter, the last-level celebration and the first-play guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/i18n.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "level_end.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/hud/game_ui_controller.h"
#include "levelplay/hud/star_handler.h"
#include "levelplay/hud/text_mesh_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "services/ads_seam.h"
#include "services/level_load.h"
#include "stations/grill_controller.h"
#include "stations/ingredients_controller.h"

namespace {

constexpr int kFps = 50;  // frames per second of the harness's 0.02 s step

// Builds the options in one expression, because the harness is constructed in the initializer list
// of `Level` and takes its random seed there.
game::HarnessOptions options(uint64_t seed) {
  game::HarnessOptions o;
  o.seed = seed;
  return o;
}

// One career level in the restaurant scene, with shortcuts to its HUD. The seed fixes the random
// rewards and penalties, so a failing case can be repeated exactly.
struct Level {
  game::Harness h;
  MainGameController* mgc = nullptr;

  explicit Level(int level, uint64_t seed = 7, const std::string& mode = keys::modeCareer) : h(options(seed)) {
    Globals::reset();
    h.prefs().setString(keys::gameMode, mode);
    h.setLevel(1, level);
    h.load("ThemeRestaurent");
    mgc = h.find("GameController")->getComponent<MainGameController>();
  }
  // The pause panel and the hint bubble leave the time scale near zero. It is static like the
  // globals, so without this a test that ended early would stall the next one.
  ~Level() {
    engine::Time::setTimeScale(1);
    Globals::reset();
  }

  // Finds hidden objects as well, so a null here means a wrong path and not a closed panel. The
  // failure is recorded and null returned; `text` and `shown` cope with that, while `panel` needs
  // the path to exist.
  engine::GameObject* obj(const std::string& path) const {
    engine::GameObject* g = h.find("LevelHUD/" + path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  // The fallback text makes a missing label fail as a readable mismatch in the comparison.
  std::string text(const std::string& path) const {
    engine::GameObject* g = obj(path);
    auto* l = g ? g->getComponent<engine::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }
  // Checks the whole chain of parents, so an element counts as hidden when the panel around it is
  // closed.
  bool shown(const std::string& path) const {
    engine::GameObject* g = obj(path);
    return g && g->activeInHierarchy();
  }
  GameUIController* panel(const std::string& name) const { return obj(name)->getComponent<GameUIController>(); }
  // Lets the target pop-up close (it frees the pause button).
  void waitForPlay() {
    // The pause button is freed when the target pop-up closes, which also lowers the wall, so from
    // here on presses reach the kitchen.
    ASSERT_TRUE(h.stepUntil([&] { return mgc->enablePauseButton; }, 10 * kFps));
  }
  // Ends the level in the next frame with the given results.
  void endWith(float money, float target, int customers, int paid, int waste) {
    // The argument order differs from the helper's: the target comes second here and last there.
    // Mixing them up would still compile.
    levelplay_test::endLevelWith(h, mgc, money, customers, paid, waste, target);
  }
  // Shows a results panel the way the level controller does, without ending the level.
  GameUIController* showPanel(const std::string& name) {
    // Activating the panel starts its own routines, so it behaves as at a level end, but no
    // results have been set and nothing is saved.
    obj(name)->setActive(true);
    return panel(name);
  }
  // Reads the stored balance and not a label, since the labels lag behind while they count up.
  float coins() { return h.prefs().getFloat(keys::gameCoin); }
};

// ---------------------------------------------------------------------------- level start

TEST(Hud, TargetPopUpOpensTheLevelThenLowersTheWall) {
  Level l(2);
  EXPECT_TRUE(l.shown("TargetPopUp"));
  EXPECT_TRUE(l.shown("Wall"));
  EXPECT_EQ(l.text("TargetPopUp/Header/Caption"), "Target");
  EXPECT_EQ(l.text("TargetPopUp/Amount"), "110");
  EXPECT_FALSE(l.mgc->enablePauseButton);

  // Pops in after 0.2 s over 0.8 s, holds for 1.5 s, shrinks over 0.8 s.
  l.h.step(55);
  EXPECT_NEAR(l.obj("TargetPopUp")->transform().localScale().x, 1.0f, 0.02f);
  // This stops at frame 155, or 3.1 s, inside the shrinking that ends at 0.2 + 0.8 + 1.5 + 0.8 =
  // 3.3 s. The 15 frames after it lead to 3.4 s, when the pop-up and the wall must be gone.
  l.h.step(100);
  EXPECT_TRUE(l.shown("TargetPopUp"));
  EXPECT_TRUE(l.shown("Wall"));
  l.h.step(15);
  EXPECT_FALSE(l.shown("TargetPopUp"));
  EXPECT_FALSE(l.shown("Wall"));
  EXPECT_TRUE(l.mgc->enablePauseButton);
  // The score panel names the level and shows the clock or the customer counter by mode.
  EXPECT_EQ(l.text("ScorePanel/Level/Caption"), "Level");
  EXPECT_TRUE(l.shown("ScorePanel/Customers"));
  EXPECT_FALSE(l.shown("ScorePanel/Clock"));
}

TEST(Hud, ScorePanelShowsTheClockInATimeLevel) {
  Level l(4);
  ASSERT_TRUE(l.mgc->isTimeMode);
  l.h.step();
  EXPECT_TRUE(l.shown("ScorePanel/Clock"));
  EXPECT_FALSE(l.shown("ScorePanel/Customers"));
}

TEST(Hud, TheWallKeepsPressesOffTheKitchenUntilTheTargetCloses) {
  Level l(2);
  engine::GameObject* wall = l.obj("Wall");
  ASSERT_EQ(wall->layer(), "Default");  // seen by the world camera's press test
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::RaycastHit hit;
  // Takes a point in the kitchen, finds its place on the screen and casts the ray a press there
  // would cast. The wall has to be the first thing hit, or the object behind it would take the
  // press.
  ASSERT_TRUE(engine::Physics::raycast(cam->screenPointToRay(cam->worldToScreenPoint({3, -2.5f, 0})), hit, cam));
  EXPECT_EQ(hit.gameObject(), wall);
}

// ---------------------------------------------------------------------------- pause

TEST(Hud, PauseFreezesTheKitchenAndEveryWayOutRestoresTime) {
  // The three ways out of the pause panel, with the scene each leads to. Resume and replay end in
  // the same scene, so the name alone does not tell them apart.
  struct Case {
    const char* button;
    const char* scene;  // the scene afterwards
  };
  for (Case c : {Case{"ResumeButton", "ThemeRestaurent"}, Case{"ReplayButton", "ThemeRestaurent"},
                 Case{"HomeButton", "MainScene"}}) {
    SCOPED_TRACE(c.button);
    Level l(2);
    l.waitForPlay();
    l.h.clickButton("LevelHUD/PauseButton");
    EXPECT_TRUE(l.shown("PausePanel"));
    EXPECT_TRUE(l.shown("BlackShadow"));
    EXPECT_EQ(l.text("PausePanel/Header/Title"), "Paused");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
    // Game time stands still: 200 frames move the clock by a few microseconds.
    double before = engine::Time::timeSinceLevelLoad();
    l.h.step(200);
    EXPECT_LT(engine::Time::timeSinceLevelLoad() - before, 1e-4);

    // A reloaded scene has a new controller with a new id, which is how a replay is told from a
    // resume.
    uint64_t controllerId = l.h.find("GameController")->id();
    l.h.clickButton("LevelHUD/PausePanel/" + std::string(c.button));
    l.h.step();
    // Checked for all three buttons: the time scale is not tied to the scene, so a button that
    // forgot it would freeze the scene it leads to.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(l.h.sceneName(), c.scene);
    if (std::string(c.button) == "ResumeButton") {
      EXPECT_FALSE(l.shown("PausePanel"));
      EXPECT_FALSE(l.shown("BlackShadow"));
    }
    if (std::string(c.button) == "ReplayButton") {
      EXPECT_NE(l.h.find("GameController")->id(), controllerId);
    }
  }
}

// A paused kitchen takes no presses: no burger is started, no patty grilled, no stock used
// behind the pause panel; resumed, the same drags work.
TEST(Hud, APausedKitchenTakesNoPresses) {
  Level l(2);
  l.waitForPlay();
  auto* plate = l.h.find("serverPlate_1")->getComponent<PlateController>();
  auto* bun = l.h.find("IngredientBottomBun")->getComponent<IngredientsController>();
  const int stock = bun->availableItemsCount;
  l.h.clickButton("LevelHUD/PauseButton");
  ASSERT_TRUE(l.shown("PausePanel"));
  // Both drags go through the normal input path while the panel is open. The checks after them
  // look at the plate, the stock, the grill and the waste count, as a drag could leave a trace in
  // any of these.
  l.h.drag("IngredientBottomBun", "serverPlate_1");
  l.h.drag("IngredientVegPatty", "Grill_1");
  l.h.step(5);
  EXPECT_TRUE(plate->deliveredProduct.empty());
  EXPECT_EQ(bun->availableItemsCount, stock);
  EXPECT_TRUE(l.h.find("Grill_1")->getComponent<GrillController>()->isEmpty);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);

  l.h.clickButton("LevelHUD/PausePanel/ResumeButton");
  l.h.step(60);  // the dispensers' one-second pause between items
  l.h.drag("IngredientBottomBun", "serverPlate_1");
  // The bottom bun is ingredient 1. One bun on the plate and one less in stock show that the
  // earlier drag was dropped and not held back until the resume.
  EXPECT_EQ(plate->deliveredProduct, std::vector<int>{1});
  EXPECT_EQ(bun->availableItemsCount, stock - 1);
}

TEST(Hud, PausePanelsFirstShowingHoldsTimeAtTheSlowerScale) {
  // Shown by something other than the pause button, the panel itself slows time to 1e-5.
  Level l(2);
  l.waitForPlay();
  // Activated directly, so the scale of 1e-5 comes from the panel. The pause button sets 1e-7, and
  // the difference shows which of the two slowed the game.
  l.obj("PausePanel")->setActive(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-5f);
  l.h.clickButton("LevelHUD/PausePanel/ResumeButton");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(Hud, ReplaysFromThePauseMenuAskForAnAdvertEveryThirdTime) {
  int asked = 0;
  setInterstitialHook([&] { ++asked; });
  // The counter is static and outlives the scenes, so it starts from 0 here whatever ran before.
  LevelLoad::AdsCounter = 0;
  std::vector<int> askedAfter;
  {
    Level l(2);
    for (int i = 0; i < 6; ++i) {
      l.waitForPlay();
      l.h.clickButton("LevelHUD/PauseButton");
      l.h.clickButton("LevelHUD/PausePanel/ReplayButton");
      l.h.step();
      // The replay destroyed the old scene along with its controller. The pointer has to be
      // fetched again before `waitForPlay` uses it in the next round.
      l.mgc = l.h.find("GameController")->getComponent<MainGameController>();
      askedAfter.push_back(asked);
    }
  }
  // The hook refers to the local `asked`, so it is removed before that variable goes out of scope.
  setInterstitialHook(nullptr);
  // The counter rises with each replay and an advert is asked for when it reaches a multiple of
  // three: none after 1 and 2, the first at 3, the second at 6.
  EXPECT_EQ(askedAfter, (std::vector<int>{0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(LevelLoad::AdsCounter, 6);
}

// ---------------------------------------------------------------------------- hint bubble

TEST(Hud, HintBubbleFreezesOnceAndCloseOnTheNextTap) {
  Level l(2);
  l.waitForPlay();
  BuyAlertController* alert = BuyAlertController::find();
  ASSERT_NE(alert, nullptr);
  EXPECT_FALSE(alert->gameObject().activeSelf());

  // As a dispenser does: activate the bubble, then place it at the dispenser.
  engine::GameObject* source = l.h.find("GameController");  // at the world origin
  alert->gameObject().setActive(true);
  alert->SetPosition(source, engine::Loc::get("GameScene.BuyAlert"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-5f);
  EXPECT_TRUE(alert->isActive);
  engine::Vec3 p = alert->transform().position();
  // The source is at the origin, so the position is the offset itself: 0.4 to the left and 0.5 up.
  EXPECT_NEAR(p.x, -0.4f, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
  EXPECT_EQ(l.text("BuyAlert/Alert/Text"), "Out of stock! Tap to buy more.");
  // With time nearly stopped, 30 frames add almost no game time, so the bubble cannot have closed
  // on a timer.
  l.h.step(30);
  EXPECT_TRUE(alert->gameObject().activeSelf()) << "stays until a tap";

  l.h.tap(engine::Vec3{5, 3, 0});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(alert->isActive);
  EXPECT_FALSE(alert->gameObject().activeSelf());

  // Later hints do not stop the kitchen; the end of the level closes them too.
  alert->gameObject().setActive(true);
  // The first hint already used up the one freeze, so this showing opens the bubble but leaves the
  // time scale at 1.
  alert->SetPosition(source, "x");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Setting the flag directly stands in for a level end, and the bubble notices it in its next
  // update.
  MainGameController::gameIsFinished = true;
  l.h.step();
  EXPECT_FALSE(alert->gameObject().activeSelf());
}

// A burn can raise the first hint while the player is dragging something: the held finger
// closes it at once, and the kitchen runs on instead of freezing under the drag.
TEST(Hud, HintBubbleRaisedDuringAHoldClosesAndTheKitchenRunsOn) {
  Level l(2);
  l.waitForPlay();
  BuyAlertController* alert = BuyAlertController::find();
  ASSERT_NE(alert, nullptr);
  // The press is held and not released, like a finger in the middle of a drag. The hint below is
  // then raised under it.
  l.h.press(engine::Vec3{5, 3, 0});
  l.h.step();
  alert->gameObject().setActive(true);
  alert->SetPosition(l.h.find("GameController"), engine::Loc::get("GameScene.BurnAlert"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-5f);
  // One frame is enough: the bubble sees the finger down, closes and puts the time scale back.
  // Waiting for a new press would leave the kitchen frozen for as long as the drag lasts.
  l.h.step();
  EXPECT_FALSE(alert->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  double before = engine::Time::time();
  l.h.step(10);
  // Ten frames of 0.02 s at full speed make 0.2 s. At the hint's scale they would add almost
  // nothing.
  EXPECT_NEAR(engine::Time::time() - before, 0.2, 1e-3) << "game time runs while the finger stays down";
  l.h.release();
}

TEST(Hud, HintBubbleOpensToTheRightNearTheLeftEdge) {
  Level l(2);
  l.waitForPlay();
  BuyAlertController* alert = BuyAlertController::find();
  engine::GameObject* leftmost = l.h.engine().activeScene()->createObject("LeftShelf");
  leftmost->transform().setPosition({-7.98f, -4.1f, 0});  // the first dispenser place
  engine::GameObject* middle = l.h.find("GameController");
  auto* bubble = l.obj("BuyAlert/Alert/Bubble")->getComponent<engine::SpriteRenderer>();
  // The dispenser is in the main camera's world and the bubble in the UI camera's, so the expected
  // place is worked out by way of the screen.
  auto uiX = [](engine::GameObject* g) {
    engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(g->transform().position());
    return engine::Camera::uiCamera()->screenToWorldPoint({s.x, s.y, 0}).x;
  };
  // Two rounds, because the bubble is one object used again and again: opening to the right must
  // be fully undone for the next source, and must work again after that.
  for (int round = 0; round < 2; ++round) {
    alert->SetPosition(leftmost, "x");
    EXPECT_TRUE(bubble->flipX);
    EXPECT_NEAR(alert->transform().position().x, uiX(leftmost) + 0.4f, 1e-3f);
    // The sprite is centred on its position, so half its width to the left is its edge, which must
    // not pass the left side of the screen.
    float left = bubble->transform().position().x - bubble->size.x / 2;
    EXPECT_GE(left, -engine::Camera::uiCamera()->halfWidth());

    alert->SetPosition(middle, "x");
    EXPECT_FALSE(bubble->flipX);
    EXPECT_NEAR(alert->transform().position().x, -0.4f, 1e-3f);
    // The bubble's own offset has to return to 0.05 after a flipped showing, or it would sit
    // beside its text.
    EXPECT_NEAR(bubble->transform().localPosition().x, 0.05f, 1e-4f);
  }
}

// ---------------------------------------------------------------------------- floating text

TEST(Hud, FloatingTextGrowsDriftsUpAndGoes) {
  Level l(2);
  engine::Prefab p = l.h.engine().loader().prefab("hud/FloatingText");
  engine::GameObject* g = engine::instantiate(p, engine::Vec3{1, 2, 0});
  // The text is set before the first frame, in which the component copies it to the label.
  g->getComponent<TextMeshController>()->myText = "+42";
  l.h.step();
  EXPECT_EQ(g->getComponent<engine::Label>()->text, "+42");
  engine::Ref<engine::GameObject> ref(g);
  // From 0.6 to 2 by 0.045 a frame (32 frames), then 2 s of drifting.
  l.h.step(31);
  // Frame 32 in all, the first one being the step above: 0.6 + 32 x 0.045 = 2.04, so the growing
  // has just ended.
  EXPECT_GE(g->transform().localScale().x, 2.0f);
  float y = g->transform().position().y;
  // 90 frames are 1.8 s of the 2 s drift, so the text must still exist. With 20 more, 2.2 s have
  // passed and it must be gone.
  l.h.step(90);
  ASSERT_TRUE(ref);
  EXPECT_GT(g->transform().position().y, y + 0.8f);
  l.h.step(20);
  EXPECT_FALSE(ref);
}

// ---------------------------------------------------------------------------- results

TEST(Hud, WinWithoutWastePaysAFifthToAHalfOfTheLevelCoins) {
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    Level l(2, seed);
    l.h.prefs().setFloat(keys::gameCoin, 100);
    l.endWith(50, 50, 4, 4, 0);
    EXPECT_TRUE(l.shown("GameWinPanel"));
    EXPECT_FALSE(l.shown("GameLoosePanel"));
    float reward = l.coins() - 100;
    EXPECT_GE(reward, 10.0f);
    EXPECT_LE(reward, 25.0f);
    EXPECT_EQ(l.text("GameWinPanel/Body/Reward/Caption"), "Reward");
    int shown = std::stoi(l.text("GameWinPanel/Body/Reward/Amount"));  // the amount rounded down
    EXPECT_LE(shown, reward + 1e-3f);
    EXPECT_GT(shown, reward - 1);
    EXPECT_EQ(l.text("GameWinPanel/Body/LevelCoins/Amount"), "50");
    EXPECT_EQ(l.text("GameWinPanel/Header/Title"), "Awesome!");
    auto* reward_label = l.obj("GameWinPanel/Body/Reward/Amount")->getComponent<engine::Label>();
    EXPECT_GT(reward_label->color.g, reward_label->color.r) << "green";
  }
}

// The level's reward or penalty moves the balance every screen shows: the level map after it shows
// the saved balance, not the copy from before the level.
TEST(Hud, TheLevelMapAfterALevelShowsTheBalanceWithItsRewardOrPenalty) {
  struct Case {
    const char* what;
    float money, target;
    int waste;
  } cases[] = {{"a win with its reward", 50, 50, 0}, {"a loss with its penalty", 30, 100, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Level l(2);
    l.h.prefs().setFloat(keys::gameCoin, 100);
    l.endWith(c.money, c.target, 4, 4, c.waste);
    ASSERT_NE(l.coins(), 100.0f);
    l.h.load("LevelScene");
    l.h.step(2);
    auto* shown = l.h.find("Balances/Coins") ? l.h.find("Balances/Coins")->getComponent<engine::Label>() : nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, std::to_string(static_cast<int>(std::floor(l.coins()))));
  }
}

TEST(Hud, LossWithWasteThreeCostsNineOrTwelve) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Level l(2, seed);
    l.h.prefs().setFloat(keys::gameCoin, 5);
    l.endWith(30, 100, 4, 1, 3);
    EXPECT_TRUE(l.shown("GameLoosePanel"));
    EXPECT_FALSE(l.shown("GameWinPanel"));
    int penalty = static_cast<int>(std::lround(5 - l.coins()));
    seen.insert(penalty);
    EXPECT_TRUE(penalty == 9 || penalty == 12) << penalty;
    EXPECT_EQ(l.text("GameLoosePanel/Body/Reward/Caption"), "Penalty");
    EXPECT_EQ(l.text("GameLoosePanel/Body/Reward/Amount"), std::to_string(penalty));
    EXPECT_EQ(l.text("GameLoosePanel/Header/Title"), "Don't give up!");
    auto* label = l.obj("GameLoosePanel/Body/Reward/Amount")->getComponent<engine::Label>();
    EXPECT_GT(label->color.r, label->color.g) << "red";
    // The balance may go below zero, and the count-up ends on it.
    l.h.step(6 * kFps);
    EXPECT_EQ(l.text("GameLoosePanel/Body/Total/Amount"), std::to_string(static_cast<int>(std::floor(l.coins()))));
  }
  EXPECT_EQ(seen, (std::set<int>{9, 12}));
}

TEST(Hud, ResultsPanelDropsInAndHidesTheScorePanelUntilItCloses) {
  Level l(2);
  l.endWith(0, 100, 4, 0, 0);
  EXPECT_TRUE(l.shown("BlackShadow"));
  EXPECT_FALSE(l.shown("ScorePanel"));
  EXPECT_FALSE(l.shown("PauseButton"));
  EXPECT_FALSE(l.shown("CopyrightText"));
  l.h.step(30);
  engine::Vec3 p = l.obj("GameLoosePanel")->transform().localPosition();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, -0.1f, 1e-4f);
  for (const char* path : {"GameLoosePanel/Side/ShopButton/Text", "GameLoosePanel/Side/WatchVideoButton/Text",
                           "GameLoosePanel/Body/LevelCoins/Caption", "GameLoosePanel/Body/Total/Caption"}) {
    EXPECT_EQ(l.text(path).find('.'), std::string::npos) << path << " shows a key: " << l.text(path);
  }
  l.obj("GameLoosePanel")->setActive(false);
  EXPECT_FALSE(l.shown("BlackShadow"));
  EXPECT_TRUE(l.shown("ScorePanel"));
  EXPECT_TRUE(l.shown("PauseButton"));
}

TEST(Hud, CoinCountUpClimbsFromBalanceMinusLevelCoinsToTheBalance) {
  Level l(2);
  l.waitForPlay();
  GameUIController* ui = l.showPanel("GameWinPanel");
  l.h.step();
  ui->StartTextAnim(130.7f, 40.5f);
  const std::string label = "GameWinPanel/Body/Total/Amount";
  EXPECT_EQ(l.text(label), "91");  // ceil(130.7 - 40.5)
  l.h.step(40);
  EXPECT_EQ(l.text(label), "91");   // the first second shows where the count starts
  l.h.step(112);                    // 1 s + 20 steps of 0.1 s
  EXPECT_EQ(l.text(label), "110");  // floor(90.2 + 20 * 40.5 / 40)
  l.h.step(108);
  EXPECT_EQ(l.text(label), "130");  // ends on the balance rounded down
}

TEST(Hud, APanelShownWithoutResultsCountsTheBalanceUpByTwenty) {
  Level l(2);
  l.waitForPlay();
  l.h.prefs().setFloat(keys::gameCoin, 75.5f);
  l.showPanel("GameLoosePanel");
  l.h.step();
  EXPECT_EQ(l.text("GameLoosePanel/Body/Total/Amount"), "56");
  l.h.step(6 * kFps);
  EXPECT_EQ(l.text("GameLoosePanel/Body/Total/Amount"), "75");
}

TEST(Hud, TwoStarsPopTheFirstTwoStarChildren) {
  Level l(2);
  l.endWith(100, 100, 4, 4, 2);  // all paid, some waste: 2 stars
  // The star row is found by its index, so it has to remain the panel's third child. The component
  // check below catches a changed order.
  engine::GameObject* stars = l.obj("GameWinPanel")->child(2);
  ASSERT_NE(stars->getComponent<StarHandler>(), nullptr);
  EXPECT_EQ(stars->getComponent<StarHandler>()->_thisCount, 2);
  l.h.step(kFps * 2);
  EXPECT_TRUE(stars->child(0)->activeInHierarchy());
  EXPECT_TRUE(stars->child(1)->activeInHierarchy());
  EXPECT_NEAR(stars->child(0)->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(stars->child(1)->transform().localScale().x, 1, 1e-3);
  // The third star stays inactive and is not just scaled to nothing.
  EXPECT_FALSE(stars->child(2)->activeInHierarchy());
}

// The header matches the stars and every star says what earned or lost it, from the facts the
// rating is made of: the target, the customers served, the waste.
TEST(Hud, ResultsSayWhatEachStarWasGivenFor) {
  struct Case {
    int level;  // 1 is a tutorial
    float money, target;
    int customers, paid, waste;
    const char* panel;
    const char* header;
    std::vector<std::string> reasons;  // "" for a line not shown
    std::vector<bool> lit;
  } cases[] = {
      {2,
       228,
       110,
       4,
       4,
       0,
       "GameWinPanel",
       "Awesome!",
       {"Target reached", "Every customer served", "Nothing wasted"},
       {true, true, true}},
      {2,
       275,
       180,
       6,
       6,
       3,
       "GameWinPanel",
       "Well done!",
       {"Target reached", "Every customer served", "Wasted: 3"},
       {true, true, false}},
      {2,
       177,
       110,
       6,
       4,
       0,
       "GameWinPanel",
       "Level passed!",
       {"Target reached", "Served: 4 / 6 customers", "No waste – serve everyone too"},
       {true, false, false}},
      {2,
       177,
       110,
       6,
       4,
       2,
       "GameWinPanel",
       "Level passed!",
       {"Target reached", "Served: 4 / 6 customers", "Wasted: 2"},
       {true, false, false}},
      {2,
       50.5f,
       110,
       6,
       2,
       4,
       "GameLoosePanel",
       "Don't give up!",
       {"Target missed: 50 / 110", "Served: 2 / 6 customers", "Wasted: 4"},
       {false, false, false}},
      {1,
       150,
       100,
       3,
       2,
       1,
       "GameWinPanel",
       "Awesome!",
       {"Target reached", "Tutorial: all three stars", ""},
       {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header + std::string(" ") + c.reasons[1]);
    Level l(c.level);
    l.endWith(c.money, c.target, c.customers, c.paid, c.waste);
    l.h.step(kFps);
    std::string p = c.panel;
    EXPECT_EQ(l.text(p + "/Header/Title"), c.header);
    GameUIController* ui = l.panel(p);
    for (int i = 0; i < 3; ++i) {
      std::string row = p + "/Reasons/Star" + std::to_string(i + 1);
      EXPECT_EQ(l.shown(row), !c.reasons[i].empty()) << i;
      if (c.reasons[i].empty()) continue;
      EXPECT_EQ(l.text(row + "/Text"), c.reasons[i]) << i;
      auto* mark = l.obj(row + "/Mark")->getComponent<engine::SpriteRenderer>();
      EXPECT_EQ(mark->sprite == ui->starOn, c.lit[i]) << i;
    }
  }
}

// Every coin that reaches the balance has its row: the level's, the reward, the full heart's
// prize once the meter fills, the video's once watched; the rows that show stack from the top
// and the total comes last. The meter says what moved it.
TEST(Hud, EveryCoinSourceHasARow) {
  int videos = 0;
  setRewardedHook([&] { ++videos; });
  Level l(2);
  l.h.prefs().setInt(keys::socialMeterValue, 90);
  l.endWith(200, 110, 4, 4, 0);
  const std::string p = "GameWinPanel/";
  auto y = [&](const char* row) { return l.obj(p + "Body/" + row)->transform().localPosition().y; };
  EXPECT_FALSE(l.shown(p + "Body/MeterBonus"));
  EXPECT_FALSE(l.shown(p + "Body/VideoBonus"));
  EXPECT_GT(y("Reward"), y("Total"));
  EXPECT_EQ(l.text(p + "Body/SocialMeter/Help"), "No waste: heart +20%. A full heart pays 100 coins.");
  float before = l.coins();
  l.h.step(2 * kFps);  // the meter fills, its star flashes, the prize is paid
  ASSERT_TRUE(l.shown(p + "Body/MeterBonus"));
  EXPECT_EQ(l.text(p + "Body/MeterBonus/Caption"), "Full heart");
  EXPECT_EQ(l.text(p + "Body/MeterBonus/Amount"), "+100");
  EXPECT_GT(y("MeterBonus"), y("Total"));
  EXPECT_LT(y("MeterBonus"), y("Reward"));
  EXPECT_FLOAT_EQ(l.coins(), before);  // paid into the store at the level's end already

  ASSERT_TRUE(l.shown(p + "Side/WatchVideoButton"));
  l.h.clickButton("LevelHUD/" + p + "Side/WatchVideoButton");
  EXPECT_EQ(videos, 1);
  l.h.prefs().setFloat(keys::gameCoin, l.coins() + 20);  // the video's pay, as the advert manager makes it
  l.h.step();
  ASSERT_TRUE(l.shown(p + "Body/VideoBonus"));
  EXPECT_EQ(l.text(p + "Body/VideoBonus/Amount"), "+20");
  EXPECT_GT(y("VideoBonus"), y("Total"));
  EXPECT_LT(y("VideoBonus"), y("MeterBonus"));
  setRewardedHook(nullptr);
  l.h.step(8 * kFps);
  EXPECT_EQ(l.text(p + "Body/Total/Amount"), std::to_string(static_cast<int>(std::floor(l.coins()))));
}

// Without an advert network there is no video to watch: its button goes and the shop button
// takes its place; a level with waste says the meter went down.
TEST(Hud, NoVideoButtonWithoutAVideo) {
  Level l(2);
  l.endWith(50, 110, 4, 2, 3);
  l.h.step(kFps);
  EXPECT_FALSE(l.shown("GameLoosePanel/Side/WatchVideoButton"));
  EXPECT_TRUE(l.shown("GameLoosePanel/Side/ShopButton"));
  EXPECT_FLOAT_EQ(l.obj("GameLoosePanel/Side/ShopButton")->transform().localPosition().y,
                  l.obj("GameLoosePanel/Side/WatchVideoButton")->transform().localPosition().y);
  EXPECT_EQ(l.text("GameLoosePanel/Body/SocialMeter/Help"), "Waste: heart -10%. A full heart pays 100 coins.");
}

TEST(Hud, NextButtonGoesOnOrToTheThemesAfterTheLastLevel) {
  // Level 29 leads on to 30 in the same scene. After 30 there is no next level, so the number
  // stays and the theme screen opens.
  struct Case {
    int level;
    int levelAfter;
    const char* scene;
  };
  for (Case c : {Case{29, 30, "ThemeRestaurent"}, Case{30, 30, "SelectTheme"}}) {
    SCOPED_TRACE(c.level);
    Level l(c.level);
    l.endWith(1000, 100, 1, 1, 0);
    // Gives the panel a second to drop in, so that the button is at its final place when it is
    // clicked.
    l.h.step(kFps);
    l.h.clickButton("LevelHUD/GameWinPanel/NextButton");
    l.h.step();
    EXPECT_EQ(Globals::currentLavel, c.levelAfter);
    EXPECT_EQ(l.h.sceneName(), c.scene);
  }
}

TEST(Hud, ResultsButtonsLeadHomeReplayAndToTheShop) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (Case c : {Case{"HomeButton", "MainScene"}, Case{"ReplayButton", "ThemeRestaurent"},
                 Case{"Side/ShopButton", "UpgradeScene"}}) {
    SCOPED_TRACE(c.button);
    Level l(6);
    l.endWith(0, 100, 1, 0, 0);
    l.h.step(kFps);
    uint64_t id = l.h.find("GameController")->id();
    l.h.clickButton("LevelHUD/GameLoosePanel/" + std::string(c.button));
    l.h.step();
    EXPECT_EQ(l.h.sceneName(), c.scene);
    if (l.h.sceneName() == "ThemeRestaurent") {
      EXPECT_NE(l.h.find("GameController")->id(), id);
    }
    if (std::string(c.button) == "Side/ShopButton") {
      // The shop is told which scene it was entered from.
      EXPECT_EQ(Globals::prevSceneName, "ThemeRestaurent");
    }
    // None of the three ways out changes the level: a loss leaves the player on the same one.
    EXPECT_EQ(Globals::currentLavel, 6);
  }
}

TEST(Hud, WatchingTheVideoKeepsTheBalanceLabelLive) {
  int shown = 0;
  setRewardedHook([&] { ++shown; });
  Level l(2);
  l.endWith(0, 100, 1, 0, 0);
  l.h.step(6 * kFps);
  l.h.clickButton("LevelHUD/GameLoosePanel/Side/WatchVideoButton");
  setRewardedHook(nullptr);
  EXPECT_EQ(shown, 1);
  // The advert pays into the store; the label follows without another count-up.
  l.h.prefs().setFloat(keys::gameCoin, l.coins() + 20);
  l.h.step();
  EXPECT_EQ(l.text("GameLoosePanel/Body/Total/Amount"), std::to_string(static_cast<int>(std::floor(l.coins()))));
}

// ---------------------------------------------------------------------------- social meter

TEST(Hud, SocialMeterMovesByTheLevelsWaste) {
  struct Case {
    int stored;
    int waste;
    int storedAfter;
    int completedAfter;
    const char* shownAfter;  // the percentage label once the bar has moved (one step short)
  };
  for (Case c : {Case{90, 0, 0, 1, "100%"}, Case{5, 2, 0, 0, "0%"}, Case{40, 0, 60, 0, "60%"},
                 Case{60, 1, 50, 0, "51%"}, Case{80, 0, 0, 1, "100%"}}) {
    SCOPED_TRACE(c.stored);
    Level l(2);
    l.h.prefs().setInt(keys::socialMeterValue, c.stored);
    l.h.prefs().setInt(keys::socialMeterStatus, 2);
    l.endWith(0, 100, 1, 0, c.waste);
    float coinsAtEnd = l.coins();  // a completed meter's prize included: the level end saves it at once
    engine::GameObject* slider = l.obj("GameLoosePanel/Body/SocialMeter/Slider");
    EXPECT_EQ(l.text("GameLoosePanel/Body/SocialMeter/Percentage"), std::to_string(c.stored) + "%");
    EXPECT_NEAR(slider->transform().localScale().x, c.stored / 100.0f, 1e-4f);

    EXPECT_EQ(l.h.prefs().getInt(keys::socialMeterValue), c.storedAfter);  // saved with the level end
    l.h.step(kFps / 2 + 2);  // the 0.5 s wait, then the bar takes a second
    EXPECT_EQ(l.h.prefs().getInt(keys::socialMeterValue), c.storedAfter);
    EXPECT_EQ(l.h.prefs().getInt(keys::socialMeterStatus), 2 + c.completedAfter);
    bool completed = c.completedAfter > 0;
    EXPECT_EQ(l.shown("GameLoosePanel/Body/SocialMeter/Star"), completed);
    EXPECT_EQ(l.text("GameLoosePanel/Body/SocialMeter/Badge/Status"), std::to_string(2 + c.completedAfter));

    l.h.step(30);  // the star flashes for 1.2 s
    EXPECT_EQ(l.shown("GameLoosePanel/Body/SocialMeter/Star"), completed);
    EXPECT_FLOAT_EQ(l.coins(), coinsAtEnd);

    l.h.step(80);  // a hundred bar steps of one frame each
    EXPECT_EQ(l.text("GameLoosePanel/Body/SocialMeter/Percentage"), c.shownAfter);
    float target = std::clamp((c.stored + (c.waste <= 0 ? 20 : -10)) / 100.0f, 0.0f, 1.0f);
    EXPECT_NEAR(slider->transform().localScale().x, target, 0.011f) << "ends one step short, never redrawn at 0";
    EXPECT_FALSE(l.shown("GameLoosePanel/Body/SocialMeter/Star"));
    EXPECT_FLOAT_EQ(l.coins(), coinsAtEnd);
    l.h.step(6 * kFps);
    EXPECT_EQ(l.text("GameLoosePanel/Body/Total/Amount"), std::to_string(static_cast<int>(std::floor(l.coins()))));
  }
}

TEST(Hud, LeavingTheResultsEarlyStillMovesTheMeterAndPaysThePrizeOnce) {
  // Before the meter moves, while the star shows, and after the prize was paid.
  for (int frames : {5, 50, 150}) {
    SCOPED_TRACE(frames);
    Level l(2);
    l.h.prefs().setInt(keys::socialMeterValue, 90);
    l.h.prefs().setFloat(keys::gameCoin, 40);
    l.endWith(0, 100, 1, 0, 0);  // a loss without waste: no reward on nothing earned
    l.h.step(frames);
    // Loading the scene destroys the panel and stops whatever its routines had left to do, so
    // nothing that matters may depend on the animation reaching its end.
    l.h.load("ThemeRestaurent");  // a replay
    l.h.step();
    EXPECT_EQ(l.h.prefs().getInt(keys::socialMeterValue), 0);
    EXPECT_EQ(l.h.prefs().getInt(keys::socialMeterStatus), 1);
    // 40 coins and the prize of 100, the same at all three moments. A prize paid by the animation
    // would be missing after 5 frames, and one paid twice would show as 240.
    EXPECT_FLOAT_EQ(l.coins(), 140);
  }
}

TEST(Hud, SocialMeterShowsAStoredValueOutsideTheRangeClamped) {
  for (auto [stored, label, scale] : {std::tuple{130, "100%", 1.0f}, std::tuple{-5, "0%", 0.0f}}) {
    SCOPED_TRACE(stored);
    Level l(2);
    l.h.prefs().setInt(keys::socialMeterValue, stored);
    // The panel is shown without ending the level, so the meter is not moved, and the clamping has
    // to happen in what is drawn.
    l.showPanel("GameWinPanel");
    EXPECT_EQ(l.text("GameWinPanel/Body/SocialMeter/Percentage"), label);
    EXPECT_FLOAT_EQ(l.obj("GameWinPanel/Body/SocialMeter/Slider")->transform().localScale().x, scale);
  }
}

// ---------------------------------------------------------------------------- celebration

TEST(Hud, LastLevelRainsStarsAndTheLastThemeShowsTheCompletePopUp) {
  // Stars rain after level 30 in either theme tried, but the pop-up needs theme 4 as well. Level
  // 29 gets neither.
  struct Case {
    int theme;
    int level;
    bool stars;
    bool popUp;
  };
  for (Case c : {Case{1, 30, true, false}, Case{4, 30, true, true}, Case{1, 29, false, false}}) {
    SCOPED_TRACE(std::to_string(c.theme) + "/" + std::to_string(c.level));
    Level l(c.level);
    l.waitForPlay();
    Globals::currentTheme = c.theme;  // the bakery's own scene is not built: its panel is the same
    l.showPanel("GameWinPanel");
    l.h.step(2 * kFps);
    EXPECT_EQ(l.shown("GameWinPanel/CompletePopUp"), c.popUp);
    // The title is read even where the pop-up is hidden, as labels can be found in inactive
    // objects.
    EXPECT_EQ(l.text("GameWinPanel/CompletePopUp/Title"), "Congratulations!");
    size_t falling = l.h.findAllPrefix("FallingStar_").size();
    EXPECT_EQ(falling > 0, c.stars) << falling;
    if (!c.stars) continue;
    // Each lives 4 s, and new ones keep coming while the panel shows.
    l.h.step(8 * kFps);
    // Eight seconds are twice a star's life, so those from the first count are gone and what is
    // found now was made since.
    size_t later = l.h.findAllPrefix("FallingStar_").size();
    EXPECT_GT(later, 0u);
    for (engine::GameObject* s : l.h.findAllPrefix("FallingStar_")) {
      // Being children of the panel, the stars disappear together with it.
      EXPECT_EQ(s->transform().parentObject(), l.obj("GameWinPanel"));
      // Created just above the top of the screen, across its middle.
      EXPECT_NEAR(s->transform().position().y, 1.2f, 1e-4f);
      EXPECT_LE(std::fabs(s->transform().position().x), 1.5f);
    }
    // An upper limit, to show that old stars are removed while new ones come: after ten seconds of
    // rain the number must not have kept growing.
    EXPECT_LE(later, 41u);
  }
}

// ---------------------------------------------------------------------------- first-play guide

TEST(Hud, FirstPlayGuidePagesThroughThenEntersTheRestaurant) {
  // The guide has its own scene, so the `Level` fixture is not used and the resets at both ends
  // are done by hand.
  Globals::reset();
  game::Harness h;
  h.setLevel(1, 1);
  h.load("HelperScene");
  h.step();
  // Pages are numbered from 1 in the scene, and the lookup is repeated on each call instead of
  // keeping pointers.
  auto page = [&](int i) { return h.find("Indicator/Page" + std::to_string(i)); };
  auto pageText = [&](int i) { return page(i)->findChild("Text")->getComponent<engine::Label>()->text; };
  EXPECT_EQ(pageText(1), "This shows how many customers are still to come.");
  EXPECT_EQ(pageText(4), "Reach the target to win the level!");
  for (int shownPage = 1; shownPage <= 4; ++shownPage) {
    SCOPED_TRACE(shownPage);
    // Exactly one page is visible at a time, so each click has to hide the old page as well as
    // show the next.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(page(i)->activeSelf(), i == shownPage);
    EXPECT_EQ(h.sceneName(), "HelperScene");
    // The same button turns the first three pages and leaves the guide on the fourth, so the scene
    // changes only after the loop's last click.
    h.clickButton("Indicator/NextButton");
  }
  h.step();
  EXPECT_EQ(h.sceneName(), "ThemeRestaurent");
  EXPECT_NE(h.find("GameController"), nullptr);
  Globals::reset();
}

}  // namespace
