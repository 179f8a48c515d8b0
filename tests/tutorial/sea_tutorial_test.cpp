// The beach's four tutorials: where each step points, and each played only by doing what the
// hand shows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/main_game_controller.h"
#include "stations/coffee_maker_controller.h"
#include "stations/side_request_mover.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;

float dist2d(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Beach {
  game::Harness h;
  MainGameController* mgc = nullptr;
  IngredientManager* im = nullptr;
  HelpHandController* hand = nullptr;
  GameObject* handObject = nullptr;

  explicit Beach(int level) {
    h.setLevel(2, level);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.load("ThemeSeaBeach");
    GameObject* gc = h.find("GameController");
    mgc = gc->getComponent<MainGameController>();
    im = gc->getComponent<IngredientManager>();
    handObject = h.find("HelpHand");
    hand = handObject->getComponent<HelpHandController>();
  }
  bool waitForChef() {
    return h.stepUntil([&] { return mgc->gameCharacter && mgc->gameCharacter->activeSelf(); }, 40 * kFps);
  }
  void dismissChef() { h.clickButton("LevelHUD/GameCharacter/Speech/StartButton"); }
  engine::TweenPosition* tween() const { return handObject->getComponent<engine::TweenPosition>(); }
  bool handShown() const {
    auto* r = handObject->getComponent<engine::SpriteRenderer>();
    return handObject->activeInHierarchy() && r && r->enabled();
  }
  Vec3 world(Vec3 local) const {
    GameObject* parent = handObject->transform().parentObject();
    return parent ? parent->transform().worldMatrix().point(local) : local;
  }
  Vec3 pathStart() const { return world(tween()->from + hand->fingertipOffset()); }
  Vec3 pathEnd() const { return world(tween()->to + hand->fingertipOffset()); }
  Vec3 seat1() const { return mgc->seatPositions.at(1); }
  // Where the customer at seat 1 stands (the seat gives only its x).
  Vec3 customerAtSeat1() const {
    for (GameObject* g : engine::findAllWithTag("customer")) {
      if (std::abs(g->transform().position().x - seat1().x) < 0.3f) return g->transform().position();
    }
    return seat1();
  }
};

// ---------------------------------------------------------------------------- routes

struct Route {
  const char* name;
  int level;
  std::vector<std::pair<std::string, std::string>> steps;  // "Seat": the customer at seat 1
};
void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

const std::vector<Route> kRoutes = {
    {"GrilledFish",
     1,
     {{"FishBox", "Grill_1"},
      {"Grill_1", "serverPlate_2"},
      {"LeafBowl", "serverPlate_2"},
      {"LemonBowl", "serverPlate_2"},
      {"serverPlate_2", "Seat"}}},
    {"BoiledLobster",
     5,
     {{"LobsterBoilBox", "BoilMachine"},
      {"BoilMachine", "serverPlate_2"},
      {"LemonBowl", "serverPlate_2"},
      {"serverPlate_2", "Seat"}}},
    {"Slush", 8, {{"CupStack", "SlushMachine"}, {"SlushMachine", "Seat"}}},
    {"Tea", 13, {{"TeaPot", "DummyCup1"}, {"DummyCup1", "Seat"}}},
};

class SeaTutorialRoute : public ::testing::TestWithParam<Route> {};

TEST_P(SeaTutorialRoute, EachStepRunsFromItsStartToItsEnd) {
  const Route& r = GetParam();
  Beach b(r.level);
  ASSERT_TRUE(b.waitForChef());
  b.dismissChef();
  for (size_t k = 0; k < r.steps.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1));
    b.hand->currentStep = static_cast<int>(k + 1);
    b.hand->OnStepCompleted();
    auto at = [&](const std::string& what) -> Vec3 {
      if (what == "Seat") return b.seat1() + Vec3{0, 0.6f, 0};
      GameObject* g = b.h.find(what);
      return g ? g->transform().position() : Vec3{1e6f, 1e6f, 0};
    };
    EXPECT_LT(dist2d(b.pathStart(), at(r.steps[k].first)), 0.9f) << r.steps[k].first;
    EXPECT_LT(dist2d(b.pathEnd(), at(r.steps[k].second)), 0.9f) << r.steps[k].second;
  }
  Vec3 lastFrom = b.tween()->from;
  b.hand->currentStep += 1;
  b.hand->OnStepCompleted();
  EXPECT_EQ(b.tween()->from, lastFrom) << "no more steps than these";
}

INSTANTIATE_TEST_SUITE_P(Beach, SeaTutorialRoute, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------- followed

// Plays a tutorial by doing what the hand shows: press where its path starts, carry to where it
// ends, and hold there while the hand stays hidden (the pot pours as long as it is held); let
// go, and wait while a station works (the hand hides meanwhile) until it shows the next step.
class FollowTheSeaHand : public ::testing::TestWithParam<Route> {};

TEST_P(FollowTheSeaHand, FromTheMessageToTheServedCustomer) {
  const Route& r = GetParam();
  Beach b(r.level);
  ASSERT_TRUE(b.waitForChef());
  EXPECT_FALSE(b.mgc->gameMsg.empty());
  b.dismissChef();
  size_t steps = 0;
  while (b.handObject->activeSelf() && steps < r.steps.size() + 2) {
    ASSERT_TRUE(b.h.stepUntil([&] { return b.handShown(); }, 10 * kFps)) << "step " << b.hand->currentStep;
    const int step = b.hand->currentStep;
    SCOPED_TRACE("step " + std::to_string(step));
    Vec3 from = b.pathStart(), to = b.pathEnd();
    if (dist2d(to, b.seat1()) < 1.5f) {
      // Serve once the customer at seat 1 has sat down.
      ASSERT_TRUE(b.h.stepUntil(
          [&] {
            for (GameObject* c : engine::findAllWithTag("customer")) {
              if (!c->getComponent<CustomerController>()->isAbleToRecieve) return false;
            }
            return true;
          },
          20 * kFps));
      to = b.customerAtSeat1();
    }
    b.h.press(from);
    b.h.step();
    for (int i = 1; i <= 12; ++i) {
      b.h.move(from + (to - from) * (static_cast<float>(i) / 12));
      b.h.step();
    }
    b.h.stepUntil([&] { return b.handShown() || b.hand->currentStep > step; }, 10 * kFps);
    b.h.release();
    b.h.step();
    ++steps;
    if (step == b.hand->currentStep && b.handObject->activeSelf()) {
      ASSERT_TRUE(b.h.stepUntil([&] { return b.hand->currentStep > step; }, 10 * kFps)) << "step " << step;
    }
  }
  EXPECT_EQ(steps, r.steps.size());
  EXPECT_FALSE(b.handObject->activeSelf()) << "put away when the tutorial order is served";
  EXPECT_EQ(b.h.prefs().getInt(keys::tutorialFor(2, r.level)->flagKey), 1);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  // Left alone for a long while afterwards, nothing burns and the clock stands still.
  const int clock = MainGameController::gameTime;
  b.h.step(20 * kFps);
  EXPECT_TRUE(engine::findAllWithTag("overburnedIngredient").empty());
  EXPECT_EQ(MainGameController::gameTime, clock);
}

INSTANTIATE_TEST_SUITE_P(Beach, FollowTheSeaHand, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------- the drink

// The slush tutorial: the hand hides while the drink is made and comes back on the next step,
// pointing from the drink to the customer, once it is done.
TEST(SeaTutorial, TheHandHidesWhileTheSlushIsMadeAndMovesOnWhenItIsDone) {
  Beach b(8);
  ASSERT_TRUE(b.waitForChef());
  b.dismissChef();
  b.h.step();
  ASSERT_TRUE(b.handShown());
  ASSERT_EQ(b.hand->currentStep, 1);
  b.h.drag("CupStack", "SlushMachine");
  GameObject* cup = b.h.findPrefix("SlushCup-RAW");
  ASSERT_NE(cup, nullptr);
  auto* machine = b.h.find("SlushMachine")->getComponent<CoffeeMakerController>();
  for (int i = 0; i < 4; ++i) {
    b.h.step(kFps);
    EXPECT_TRUE(machine->isOn);
    EXPECT_FALSE(b.handShown()) << "hidden while it is made";
    EXPECT_EQ(b.hand->currentStep, 1);
  }
  b.h.step(kFps + 5);
  EXPECT_TRUE(cup->getComponent<SideRequestMover>()->isProcessed);
  EXPECT_TRUE(b.handShown());
  EXPECT_EQ(b.hand->currentStep, 2);
  EXPECT_LT(dist2d(b.pathStart(), cup->transform().position()), 0.5f);
}

// Let go before the cup was full, the tea pot shows the hand again, on the same step.
TEST(SeaTutorial, ThePotLetGoTooSoonBringsTheHandBack) {
  Beach b(13);
  ASSERT_TRUE(b.waitForChef());
  b.dismissChef();
  b.h.step();
  b.h.press("TeaPot");
  b.h.step();
  b.h.move("DummyCup1");
  b.h.step(kFps);
  EXPECT_FALSE(b.handShown());
  b.h.release();
  b.h.step();
  EXPECT_TRUE(b.handShown());
  EXPECT_EQ(b.hand->currentStep, 1);
}

}  // namespace
