// What a player sees of a customer and of its payment, through the real restaurant scene: the
// figure walks in low and rises at its seat, the patience bar's colours and last-sixth pulse,
// the anger mark, served ticks, the unhappy and the happy exit, the coins flying to the score
// and the score counting up, and the clock's last ten seconds.
#include "levelplay/customer_look.h"

#include <gtest/gtest.h>

#include <set>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/score_ticker.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "levelplay/wish_pop_up_script.h"

namespace {

// Spawns customers in the loaded restaurant scene, sets their patience or hands them food, steps
// the frames and reads the sprites, colours, scales and labels that result. Level prepares
// globals, saved mode and scene, and its spawn and seat helpers bring a customer to the point
// where it can be served. Money, game time and the result of the last delivery are statics shared
// by the whole level, so they are read right after the action under test. Times are given in
// steps, with 50 steps to a second.
constexpr int kFps = 50;
const std::vector<int> kVegBurger{1, 2, 7, 14, 8};

struct Level {
  game::Harness h;
  MainGameController* mgc = nullptr;
  explicit Level(int level, const std::string& mode = keys::modeFreeplay) {
    // The reset comes first so that it cannot wipe the chosen level, and mode and level are set
    // before the load so that the scene starts with them. The destructor resets again for the next
    // test.
    Globals::reset();
    h.prefs().setString(keys::gameMode, mode);
    h.setLevel(1, level);
    h.load("ThemeRestaurent");
    mgc = h.find("GameController")->getComponent<MainGameController>();
  }
  ~Level() { Globals::reset(); }
  CustomerController* spawn(engine::Vec3 at = {-6, 2, 0.1f}) {
    engine::GameObject* g = engine::instantiate(mgc->customers.at(0), at);
    return g->getComponent<CustomerController>();
  }
  void seat(CustomerController* c) {
    // A failed ASSERT in a helper leaves the helper but not the calling test, which then goes on
    // with an unseated customer.
    ASSERT_TRUE(h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));
    // The extra half second lets the rise at the seat finish, so that positions read afterwards
    // are at rest.
    h.step(kFps / 2);
  }
};

CustomerLook* look(CustomerController* c) { return c->getComponent<CustomerLook>(); }
engine::GameObject* body(CustomerController* c) { return look(c)->body.get(); }
engine::Color barColour(CustomerController* c) {
  return c->patienceBarFG->getComponentsInChildren<engine::SpriteRenderer>(true).front()->color;
}

TEST(CustomerLook, WalksInLowThenRisesAtItsSeat) {
  Level l(2);
  // Starting at x = -11 with the seat at -6.6 leaves 4.4 units to walk, so the first step surely
  // catches the figure in its walking pose.
  CustomerController* c = l.spawn({-11, 2, 0.1f});
  c->destination = {-6.6f, 2, 0};
  l.h.step();
  engine::Vec3 walking = body(c)->transform().localPosition();
  l.seat(c);
  engine::Vec3 seated = body(c)->transform().localPosition();
  // Comparing two local heights cancels whatever height the figure has at rest and leaves just the
  // walking offset.
  EXPECT_NEAR(walking.y - seated.y, look(c)->walkOffset.y, 1e-4f) << "only the head shows over the counter";
  EXPECT_NEAR(seated.x, 0, 1e-4f);
}

TEST(CustomerLook, PatienceBarGoesGreenYellowRedAndPulsesInTheLastSixth) {
  Level l(2);
  CustomerController* c = l.spawn();
  l.seat(c);
  // Green while most of the patience is left, yellow at half, red in the last sixth.
  struct Case {
    // A fraction of the full patience. The last sixth begins at about 0.167, so 0.1 is well inside
    // it.
    float left;
    engine::Color want;
  } cases[] = {{0.9f, {0.30f, 0.78f, 0.22f, 1}}, {0.5f, {1.0f, 0.80f, 0.10f, 1}}, {0.1f, {0.92f, 0.20f, 0.16f, 1}}};
  for (const Case& k : cases) {
    c->currentCustomerPatience = c->customerPatience * k.left;
    l.h.step();
    engine::Color got = barColour(c);
    EXPECT_NEAR(got.r, k.want.r, 0.03f) << k.left;
    EXPECT_NEAR(got.g, k.want.g, 0.03f) << k.left;
    EXPECT_NEAR(got.b, k.want.b, 0.03f) << k.left;
  }

  // In the last sixth the bar beats (its height changes) and the anger mark shows.
  std::set<int> heights;
  for (int i = 0; i < kFps / 2; ++i) {
    // Patience is put back before each step, or it would drain during the half second and the
    // customer could leave.
    c->currentCustomerPatience = c->customerPatience * 0.1f;
    l.h.step();
    // Heights are cut to hundredths so that float noise does not count as movement: 1.041 and
    // 1.049 both give 104, while 1.06 gives 106.
    heights.insert(static_cast<int>(c->patienceBarBG->transform().localScale().y * 100));
  }
  EXPECT_GT(heights.size(), 3u);
  EXPECT_TRUE(look(c)->anger->activeSelf());
  c->receiveCandy();
  l.h.step();
  // Once the bar is full again the beat has to end at exactly 1, not at whatever height the pulse
  // had reached.
  EXPECT_FLOAT_EQ(c->patienceBarBG->transform().localScale().y, 1);
  EXPECT_FALSE(look(c)->anger->activeSelf());
}

TEST(CustomerLook, AnUnservedCustomerLeavesAngryAndAServedOneCheers) {
  Level l(2);
  CustomerController* angry = l.spawn({-6, 2, 0.1f});
  l.seat(angry);
  // About one step's worth of patience, so the customer gives up almost at once without a long
  // wait.
  angry->currentCustomerPatience = 0.02f;
  ASSERT_TRUE(l.h.stepUntil([&] { return angry->isLeaving; }, kFps));
  l.h.step(10);
  EXPECT_TRUE(look(angry)->anger->activeSelf()) << "the anger mark goes out with it";
  EXPECT_NE(angry->face->sprite, look(angry)->happyFace);

  CustomerController* happy = l.spawn({0, 2, 0.1f});
  l.seat(happy);
  ASSERT_EQ(happy->customerNeeds, std::vector<int>{0});
  auto* wish = happy->currentNeedsFrame->getComponent<WishPopUpScript>();
  ASSERT_FALSE(wish->servedMarks.empty());
  EXPECT_FALSE(wish->servedMarks[0]->activeSelf());
  happy->receiveOrder(kVegBurger);
  ASSERT_TRUE(CustomerController::isCorrectProduct);
  l.h.step();
  EXPECT_TRUE(wish->servedMarks[0]->activeSelf()) << "a tick where the burger was";
  EXPECT_FALSE(look(happy)->anger->activeSelf());
  l.h.step(kFps);
  EXPECT_EQ(happy->face->sprite, look(happy)->happyFace);
}

TEST(CustomerLook, CoinsFlyToTheScoreWhichCountsUpToTheMoney) {
  Level l(2);
  // The opening wait depends on the level's own delay, so the limit is that delay plus a second,
  // turned into steps.
  ASSERT_TRUE(l.h.stepUntil([&] { return l.mgc->startGamePlay; }, (l.mgc->delay + 1) * kFps));
  engine::Label* score = l.mgc->scoreLable.get();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(score->gameObject().getComponent<ScoreTicker>(), nullptr);
  CustomerController* c = l.spawn({0, 2, 0.1f});
  l.seat(c);
  c->receiveOrder(kVegBurger);
  l.h.step();
  float money = MainGameController::totalMoneyMade;
  ASSERT_GE(money, 40);
  auto coins = l.h.findAllPrefix("FlyingCoin");
  EXPECT_GE(coins.size(), 4u) << "40 coins and a bonus";
  // The money is booked at once in the static total while the label lags behind, so the two differ
  // on purpose until the coins arrive.
  EXPECT_EQ(score->text, "0") << "the count waits for the coins";

  engine::Vec3 icon = l.h.find("LevelHUD/ScorePanel/Coins/Icon")->transform().position();
  // The score icon is placed for the UI camera and the coins for the main camera, so their world
  // positions cannot be compared directly. The icon goes to screen pixels first and from there
  // into the main camera's world.
  engine::Vec3 screen = engine::Camera::uiCamera()->worldToScreenPoint(icon);
  engine::Vec3 target = engine::Camera::main()->screenToWorldPoint({screen.x, screen.y, 0});
  // The coin is destroyed during the wait. The Ref then tests false, which is what the lambda
  // below checks before measuring; a plain pointer would dangle.
  engine::Ref<engine::GameObject> first(coins.front());
  auto away = [&] {
    engine::Vec3 p = first->transform().position();
    // The target takes the coin's own z, so depth does not count towards the distance.
    return engine::Vec3::distance(p, {target.x, target.y, p.z});
  };
  float start = away(), closest = start;
  l.h.stepUntil(
      [&] {
        if (first) closest = std::min(closest, away());
        return score->text == std::to_string(static_cast<int>(money));
      },
      2 * kFps);
  // The smallest distance seen is used because the coin may already be gone when the wait ends.
  EXPECT_LT(closest, 0.2f * start) << "the coins reach the score's coin";
  EXPECT_EQ(score->text, std::to_string(static_cast<int>(money)));
  l.h.step(kFps);
  EXPECT_TRUE(l.h.findAllPrefix("FlyingCoin").empty()) << "and are gone";
}

TEST(CustomerLook, TheClockTurnsRedInATimeLevelsLastTenSeconds) {
  Level l(4, keys::modeCareer);  // a time level: 100 s
  ASSERT_TRUE(l.mgc->isTimeMode);
  engine::Label* clock = l.mgc->timeTextLable.get();
  ASSERT_NE(clock, nullptr);
  engine::Color calm = clock->color;
  // The colour is sampled at 11 and at 9, one second on either side of the change, so the test
  // does not depend on the exact frame in which 10 is reached.
  ASSERT_TRUE(l.h.stepUntil([&] { return MainGameController::gameTime == 11; }, 120 * kFps));
  EXPECT_EQ(clock->color, calm);
  ASSERT_TRUE(l.h.stepUntil([&] { return MainGameController::gameTime == 9; }, 3 * kFps));
  EXPECT_NE(clock->color, calm);
  EXPECT_GT(clock->color.r, 0.7f);
  EXPECT_LT(clock->color.g, 0.3f);
}

}  // namespace
