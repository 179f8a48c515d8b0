// The level controller through the real restaurant scene: customers, seats, clock, end of the
// level and the results it leaves in the store.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "frontend/theme_selection_controller.h"
#include "level_end.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/star_handler.h"
#include "levelplay/main_game_controller.h"
#include "tutorial/help_hand_controller.h"

namespace {

// Durations are written as seconds times this, since the harness counts in steps: 20 * kFps is
// 1000 steps of 0.02 s. If the harness step changes, this must change with it, or every time limit
// here shifts.
constexpr int kFps = 50;  // frames per second of the harness's 0.02 s step

// One play of a level, entered the way the level map enters it.
struct Play {
  game::Harness h;
  // Borrowed from the scene that h has loaded, so it must not be used once h is gone.
  MainGameController* mgc = nullptr;

  Play(int theme, int level, const std::string& mode = keys::modeCareer, const std::string& scene = "ThemeRestaurent") {
    Globals::reset();
    ThemeSelectionController::isNewThemeUnlocked = false;
    if (!mode.empty()) h.prefs().setString(keys::gameMode, mode);
    h.prefs().setInt(keys::maxUnlockLevel(theme), level);
    Globals::_maxUnlockedLevel = level;
    h.setLevel(theme, level);
    h.load(scene);
    mgc = h.find("GameController")->getComponent<MainGameController>();
  }
  ~Play() { Globals::reset(); }

  // The seconds are an upper limit in game time, not a fixed wait. The result tells whether the
  // level finished within it, so callers assert on it before looking at the results.
  bool runToEnd(int seconds) {
    return h.stepUntil([] { return MainGameController::gameIsFinished; }, seconds * kFps);
  }
  // Brings a level to its end with chosen totals, so that tests of the results need not play it
  // through.
  void endWith(float money, int customers, int paid, int waste) {
    levelplay_test::endLevelWith(h, mgc, money, customers, paid, waste);
  }
  // Collects the customers present at this moment. Call it again after stepping rather than
  // keeping the pointers, because customers leave the scene as the level goes on.
  std::vector<CustomerController*> customers() const {
    std::vector<CustomerController*> out;
    for (engine::GameObject* g : engine::findAllWithTag("customer")) {
      if (auto* c = g->getComponent<CustomerController>()) out.push_back(c);
    }
    return out;
  }
  // Without a label this gives a text that matches no time, so a comparison fails instead of
  // dereferencing null.
  std::string clock() const { return mgc->timeTextLable ? mgc->timeTextLable->text : "?"; }
  engine::GameObject* winPanel() const { return mgc->gameWinPanel.get(); }
  engine::GameObject* lossPanel() const { return mgc->gameLoosePanel.get(); }
};

TEST(LevelController, EveryModeBringsExactlyTheLevelsCustomers) {
  // Level 2 counts customers (four of them); without play each leaves unserved.
  for (std::string mode : {keys::modeFreeplay, keys::modeCareer, keys::modeLimitedCustomer, std::string()}) {
    SCOPED_TRACE("mode '" + mode + "'");
    Play p(1, 2, mode);
    // The limit is one below the number of customers: 3 here, while four customers come.
    ASSERT_EQ(p.mgc->maxCustomer, 3);
    ASSERT_TRUE(p.runToEnd(300));
    EXPECT_EQ(MainGameController::gameMode, mode.empty() ? keys::modeFreeplay : mode);
    EXPECT_EQ(MainGameController::allCustomer, 4);
    EXPECT_EQ(p.mgc->customerCount, 4);
    // The level ends in the frame the fourth leaving customer is counted out.
    EXPECT_EQ(p.mgc->deadCustomerCount, 4);
    // Twenty more seconds, four times the five-second customer gap noted for level 20, would
    // expose a fifth customer arriving after the end.
    p.h.step(20 * kFps);
    EXPECT_EQ(MainGameController::allCustomer, 4);
  }
}

TEST(LevelController, AFullRestaurantMakesTheNextCustomerWaitForASeat) {
  Play p(1, 20, keys::modeFreeplay);  // eleven customers, five seats, one every 5 s
  const size_t seats = p.mgc->seatPositions.size();
  ASSERT_EQ(seats, 5u);
  ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->customerCount == 5; }, 60 * kFps));
  for (size_t s = 0; s < seats; ++s) EXPECT_FALSE(p.mgc->availableSeatForCustomers[s]) << "seat " << s;
  // A set drops duplicates, so five different numbers prove that no seat was given out twice.
  std::set<int> taken;
  for (CustomerController* c : p.customers()) taken.insert(c->mySeat);
  EXPECT_EQ(taken, (std::set<int>{0, 1, 2, 3, 4}));

  p.h.step(10 * kFps);  // the gap has long passed, but there is no free seat
  EXPECT_EQ(p.mgc->customerCount, 5);

  auto anyFree = [&] {
    for (bool f : p.mgc->availableSeatForCustomers)
      if (f) return true;
    return false;
  };
  // Stops on the very frame a seat becomes free, before the waiting customer has taken it. That is
  // why the count is still 5 below.
  ASSERT_TRUE(p.h.stepUntil(anyFree, 90 * kFps));
  int freed = -1;
  for (size_t s = 0; s < seats; ++s)
    if (p.mgc->availableSeatForCustomers[s]) freed = static_cast<int>(s);
  EXPECT_EQ(p.mgc->customerCount, 5);
  // The next customer is already overdue, so a single frame is enough to bring it in, and it must
  // take the seat that was just freed.
  p.h.step();
  EXPECT_EQ(p.mgc->customerCount, 6);
  EXPECT_FALSE(p.mgc->availableSeatForCustomers[static_cast<size_t>(freed)]);
}

TEST(LevelController, ACareerTimeLevelEndsASecondAfterTheClockShowsZero) {
  Play p(1, 4);  // a time level of 100 s
  ASSERT_TRUE(p.mgc->isTimeMode);
  p.h.step();
  // 100 s is 1 minute and 40 seconds; one frame of 0.02 s does not yet change the label.
  EXPECT_EQ(p.clock(), "01 : 40");
  ASSERT_TRUE(p.h.stepUntil([&] { return p.clock() == "00 : 00"; }, 110 * kFps));
  double zeroAt = engine::Time::timeSinceLevelLoad();
  EXPECT_NEAR(zeroAt, 100.0, 0.05);
  EXPECT_FALSE(MainGameController::gameIsFinished);
  ASSERT_TRUE(p.runToEnd(5));
  // Measured from the first frame showing zero, so the assertion covers the extra second alone and
  // not the drift of the whole countdown.
  EXPECT_NEAR(engine::Time::timeSinceLevelLoad() - zeroAt, 1.0, 0.05);
  EXPECT_LT(MainGameController::gameTime, 0);
  EXPECT_EQ(p.clock(), "00 : 00");  // the label keeps its last value past zero
}

TEST(LevelController, OutsideCareerATimeLevelHasNoEnd) {
  struct Case {
    std::string mode;
    // True where the clock counts up from zero, false where it stands still.
    bool clockRuns;
  } cases[] = {{keys::modeFreeplay, true}, {keys::modeLimitedCustomer, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Play p(1, 4, c.mode);
    // 130 s is well past the level's 100 s, so a countdown still in force would have ended the
    // level by now.
    p.h.step(130 * kFps);
    EXPECT_FALSE(MainGameController::gameIsFinished);
    double t = engine::Time::timeSinceLevelLoad();
    if (c.clockRuns) {
      // The counter runs ahead of the label: it is the whole seconds plus 5, while the label
      // rounds up. At t = 129.5 the counter is 134 and the label shows 130 s, "02 : 10".
      EXPECT_EQ(MainGameController::gameTime, static_cast<int>(t) + 5);
      int up = static_cast<int>(std::ceil(t));
      char want[16];
      std::snprintf(want, sizeof want, "%02d : %02d", up / 60, up % 60);
      EXPECT_EQ(p.clock(), want);
    } else {
      EXPECT_EQ(MainGameController::gameTime, 0);
      EXPECT_EQ(p.clock(), "00 : 00");
    }
  }
}

TEST(LevelController, AnIdleLevelEndsLostAndRecordsNoProgress) {
  Play p(1, 2);
  // A starting balance above zero makes a wrongly taken penalty visible.
  p.h.prefs().setFloat(keys::gameCoin, 500);
  ASSERT_TRUE(p.runToEnd(300));
  p.h.step(5 * kFps);  // panel count-up and social meter

  EXPECT_EQ(MainGameController::satisfiedCustomers, 0);
  EXPECT_FLOAT_EQ(MainGameController::totalMoneyMade, 0);
  ASSERT_NE(p.lossPanel(), nullptr);
  EXPECT_TRUE(p.lossPanel()->activeSelf());
  EXPECT_FALSE(p.winPanel()->activeSelf());
  auto& s = p.h.prefs();
  // These check for the key itself, because reading a missing number could not be told apart from
  // a stored zero.
  EXPECT_FALSE(s.hasKey(keys::star(1, 2)));
  EXPECT_FALSE(s.hasKey(keys::levelScore(1, 2)));
  EXPECT_FALSE(s.hasKey(keys::maxUnlockTheme));
  EXPECT_EQ(s.getInt(keys::maxUnlockLevel(1)), 2);
  EXPECT_EQ(Globals::_maxUnlockedLevel, 2);
  EXPECT_TRUE(s.hasKey(keys::wasteIngredient));
  EXPECT_EQ(s.getInt(keys::wasteIngredient), 0);
  // Nothing wasted: no penalty, and the social meter moves up.
  EXPECT_FLOAT_EQ(s.getFloat(keys::gameCoin), 500);
  // Nothing was stored before, so the rise of 20 starts from 0.
  EXPECT_EQ(s.getInt(keys::socialMeterValue), 20);
}

// A seated customer still waiting for its order, or null.
CustomerController* waitingCustomer(const Play& p) {
  for (CustomerController* c : p.customers()) {
    // A served customer stays in the scene for a while with its product recorded. Skipping it
    // keeps the caller from serving the same customer twice.
    if (c->isAbleToRecieve && !c->isLeaving && c->correctServedProduct.empty()) return c;
  }
  return nullptr;
}

TEST(LevelController, ALevelPlayedWellIsWonWithThreeStarsAndUnlocksTheNext) {
  Play p(1, 2);                                // four customers who all order veg burgers; target 110
  p.h.prefs().setInt(keys::traceBinAlert, 1);  // no burn hint
  p.h.prefs().setFloat(keys::gameCoin, 500);
  // The last item of a dispenser brings up the restock hint, which holds the kitchen still until
  // the next touch anywhere.
  auto drag = [&](const std::string& from, const std::string& to) {
    p.h.drag(from, to);
    if (engine::Time::timeScale() < 1) p.h.tap(engine::Vec3{4, 3.5f, 0});
  };
  int served = 0;
  // The guard bounds the loop: if service gets stuck, the test fails at the assertion after it
  // instead of running forever.
  for (int guard = 0; guard < 400 && !MainGameController::gameIsFinished; ++guard) {
    CustomerController* c = waitingCustomer(p);
    if (!c) {
      // Nobody is ready to order, so let half a second (25 steps) pass and look again.
      p.h.step(kFps / 2);
      continue;
    }
    // One burger per round: the bottom bun goes down first and the patty is put on the grill
    // meanwhile, then the fillings and finally the top bun, before the whole plate goes to the
    // customer.
    drag("IngredientBottomBun", "serverPlate_1");
    drag("IngredientVegPatty", "Grill_1");
    // 160 steps on the grill, so that the patty is cooked before it is moved to the plate.
    p.h.step(static_cast<int>(3.2 * kFps));
    auto patties = p.h.findAllPrefix("VegPatty_");
    ASSERT_FALSE(patties.empty());
    drag(patties.back()->name(), "serverPlate_1");
    drag("IngredientLettuce", "serverPlate_1");
    drag("IngredientTomato", "serverPlate_1");
    drag("IngredientTopBun", "serverPlate_1");
    drag("serverPlate_1", c->gameObject().name());
    // Checked after each delivery, so a wrongly built or refused burger is reported with the
    // customer it was meant for.
    ASSERT_EQ(c->correctServedProduct.size(), 1u) << "customer " << served + 1;
    ++served;
  }
  ASSERT_TRUE(MainGameController::gameIsFinished);
  EXPECT_EQ(served, 4);
  EXPECT_EQ(MainGameController::satisfiedCustomers, 4);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  float made = MainGameController::totalMoneyMade;
  // The speed bonuses depend on timing, so only the lower bound of 4 * 40 = 160 is fixed.
  EXPECT_GE(made, 160);  // four burgers of 40 coins, plus speed bonuses

  EXPECT_TRUE(p.winPanel()->activeSelf());
  auto& s = p.h.prefs();
  EXPECT_EQ(s.getInt(keys::star(1, 2)), 3);
  EXPECT_EQ(s.getInt(keys::maxUnlockLevel(1)), 3);
  EXPECT_FLOAT_EQ(s.getFloat(keys::levelScore(1, 2)), made);
  EXPECT_EQ(s.getInt(keys::wasteIngredient), 0);
  // The customers paid into the balance, and the results panel added a reward on top.
  EXPECT_GE(s.getFloat(keys::gameCoin), 500 + made);
}

TEST(LevelController, StarsByWasteAndPaidCustomersKeepTheBestStored) {
  struct Case {
    const char* what;
    // A stored value of 0 means no earlier rating is written. The last two differ on a weaker
    // replay: with 3 stored and one customer unpaid, the panel shows 1 but the store keeps 3.
    int level, customers, paid, waste, stored, shown, kept;
  } cases[] = {
      {"no waste, every customer paid", 2, 4, 4, 0, 0, 3, 3},
      {"more delivered than taken out", 2, 4, 4, -1, 0, 3, 3},
      {"waste, every customer paid", 2, 4, 4, 2, 0, 2, 2},
      {"one customer unpaid", 2, 4, 3, 0, 0, 1, 1},
      {"a replay for one star keeps three", 2, 4, 3, 0, 3, 1, 3},
      {"a better replay raises the stored rating", 2, 4, 4, 1, 1, 2, 2},
      {"a tutorial always gives three", 1, 4, 1, 5, 0, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Play p(1, c.level);
    if (c.stored) p.h.prefs().setInt(keys::star(1, c.level), c.stored);
    // 300 coins win each of these levels, so only waste and paid customers decide the stars.
    p.endWith(300, c.customers, c.paid, c.waste);
    ASSERT_TRUE(p.winPanel()->activeSelf());
    EXPECT_EQ(p.h.prefs().getInt(keys::star(1, c.level)), c.kept);
    // The stars are found by position, as the third child of the win panel; reordering the panel's
    // children breaks this.
    auto* stars = p.winPanel()->child(2)->getComponent<StarHandler>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->_thisCount, c.shown);
  }
}

TEST(LevelController, ALossLeavesTheStoredStarAndUnlocksAlone) {
  Play p(1, 6);
  p.h.prefs().setInt(keys::star(1, 6), 2);
  // All six customers paid and nothing was wasted, so the missing coin is the sole reason for the
  // loss.
  p.endWith(169, 6, 6, 0);  // one coin short of the target of 170
  EXPECT_TRUE(p.lossPanel()->activeSelf());
  EXPECT_EQ(p.h.prefs().getInt(keys::star(1, 6)), 2);
  EXPECT_EQ(p.h.prefs().getInt(keys::maxUnlockLevel(1)), 6);
  EXPECT_FALSE(p.h.prefs().hasKey(keys::levelScore(1, 6)));
}

TEST(LevelController, WasteIsAddedUpAndMovesTheSocialMeterDown) {
  struct Case {
    // The lifetime total is the old one plus this level's waste, which may be negative: 10 + 3 =
    // 13, and 10 - 2 = 8.
    int waste, wasteBefore, meterBefore, wasteAfter, meterAfter;
  } cases[] = {
      {3, 10, 50, 13, 40},  // waste: the meter drops by 10
      {0, 10, 50, 10, 70},  // none: it rises by 20
      {-2, 10, 50, 8, 70},  // more delivered than taken out lowers the lifetime total
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("waste " + std::to_string(c.waste));
    Play p(1, 6);
    p.h.prefs().setInt(keys::wasteIngredient, c.wasteBefore);
    p.h.prefs().setInt(keys::socialMeterValue, c.meterBefore);
    // 100 coins are below this level's target of 170. Waste and meter are updated even though the
    // level is lost.
    p.endWith(100, 6, 2, c.waste);  // lost
    p.h.step(3 * kFps);             // the meter moves after its own short delay
    EXPECT_EQ(p.h.prefs().getInt(keys::wasteIngredient), c.wasteAfter);
    EXPECT_EQ(p.h.prefs().getInt(keys::socialMeterValue), c.meterAfter);
  }
}

TEST(LevelController, AWinUnlocksTheNextLevelAndKeepsTheBestScore) {
  struct Case {
    const char* what;
    float stored;  // < 0: none yet
    float made, kept;
  } cases[] = {
      {"first win", -1, 250, 250},
      {"a better win", 200, 250, 250},
      {"a weaker win", 400, 250, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Play p(1, 5);
    // The first case writes no score at all, so it covers a win with nothing to compare against.
    if (c.stored >= 0) p.h.prefs().setFloat(keys::levelScore(1, 5), c.stored);
    p.endWith(c.made, 5, 5, 0);
    EXPECT_FLOAT_EQ(p.h.prefs().getFloat(keys::levelScore(1, 5)), c.kept);
    EXPECT_EQ(p.h.prefs().getInt(keys::maxUnlockLevel(1)), 6);
    // Store and mirror must move together; here both go from 5 to 6.
    EXPECT_EQ(Globals::_maxUnlockedLevel, 6);
  }
}

TEST(LevelController, ReplayingAnOldLevelNeverLowersTheUnlock) {
  struct Case {
    const char* what;
    int mirror;  // Globals._maxUnlockedLevel when the level starts
  } cases[] = {{"entered from the level map", 12}, {"entered without the level map", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Play p(1, 5);
    p.h.prefs().setInt(keys::maxUnlockLevel(1), 12);
    // Set after construction, which had made it 5, and before the end of the level. With a mirror
    // of 0 the stored 12 has to win over 5 + 1 = 6.
    Globals::_maxUnlockedLevel = c.mirror;
    p.endWith(300, 5, 5, 0);
    EXPECT_EQ(p.h.prefs().getInt(keys::maxUnlockLevel(1)), 12);
  }
}

TEST(LevelController, WinningTheLastLevelUnlocksTheNextTheme) {
  struct Case {
    int theme, storedTheme, wantTheme;
    bool announced;
  } cases[] = {
      {1, 1, 2, true},                                      // the restaurant's last level opens the sea beach
      {2, 2, 3, true},  {3, 3, 4, true}, {4, 4, 4, false},  // there is no fifth theme
      {1, 3, 3, false},                                     // replaying an old theme's last level unlocks nothing new
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("theme " + std::to_string(c.theme) + ", unlocked " + std::to_string(c.storedTheme));
    Play p(c.theme, 30);
    p.h.prefs().setInt(keys::maxUnlockTheme, c.storedTheme);
    p.endWith(2000, 14, 14, 0);
    EXPECT_EQ(p.h.prefs().getInt(keys::maxUnlockTheme), c.wantTheme);
    EXPECT_EQ(ThemeSelectionController::isNewThemeUnlocked, c.announced);
    // The level unlock goes one past the last level, even where no new theme opens.
    EXPECT_EQ(p.h.prefs().getInt(keys::maxUnlockLevel(c.theme)), 31);
  }
}

TEST(LevelController, TutorialLevelSeatsItsCustomerAtSeatOneAndStopsTheClock) {
  Play p(1, 1);  // the veg-burger tutorial, four customers
  EXPECT_TRUE(p.mgc->isTutorial);
  EXPECT_TRUE(HelpHandController::isThisTutorial);
  EXPECT_EQ(p.mgc->currentTutorialItem, "firstvegburger");
  EXPECT_FALSE(p.mgc->gameMsg.empty());
  ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->customerCount == 1; }, 30 * kFps));
  auto all = p.customers();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->mySeat, 1);
  EXPECT_EQ(all[0]->destination.x, p.mgc->seatPositions[1].x);
  p.h.step(60 * kFps);
  EXPECT_EQ(MainGameController::gameTime, 0);
  EXPECT_FALSE(MainGameController::gameIsFinished);

  p.mgc->MarkTutorialDone();
  EXPECT_EQ(p.h.prefs().getInt("firstvegburger"), 1);
}

// One bubble at a time: while a tutorial customer sits at seat 1 nobody else comes in, however
// long the gap has passed, and the next one walks in once seat 1 is free again.
TEST(LevelController, TheNextTutorialCustomerWaitsUntilSeatOneIsFree) {
  const struct {
    int theme;
    const char* scene;
  } kitchens[] = {{1, "ThemeRestaurent"}, {2, "ThemeSeaBeach"}, {3, "ThemeHome"}, {4, "ThemeBakery"}};
  for (const auto& k : kitchens) {
    SCOPED_TRACE(k.scene);
    Play p(k.theme, 1, keys::modeCareer, k.scene);
    ASSERT_TRUE(p.mgc->isTutorial);
    ASSERT_GE(p.mgc->maxCustomer, 1);
    ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->customerCount == 1; }, 30 * kFps));
    CustomerController* first = p.customers().at(0);
    ASSERT_TRUE(p.h.stepUntil([&] { return first->isAbleToRecieve; }, 20 * kFps));

    p.h.step(4 * p.mgc->delay * kFps);  // gap after gap, seat 1 still taken
    EXPECT_EQ(p.mgc->customerCount, 1);
    EXPECT_EQ(p.customers().size(), 1u);
    for (size_t s = 0; s < p.mgc->availableSeatForCustomers.size(); ++s) {
      EXPECT_EQ(p.mgc->availableSeatForCustomers[s], s != 1) << "seat " << s;
    }

    // Served, the customer walks out; until it has left seat 1 the next one stays away.
    const std::string firstName = first->gameObject().name();
    first->StartAutoServe();
    int cameEarly = 0;
    ASSERT_TRUE(p.h.stepUntil(
        [&] {
          if (p.mgc->customerCount > 1) ++cameEarly;
          return p.mgc->availableSeatForCustomers[1];
        },
        60 * kFps));
    EXPECT_EQ(cameEarly, 0);
    ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->customerCount == 2; }, 2));  // the gap has long passed
    std::vector<CustomerController*> now = p.customers();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0]->gameObject().name(), firstName);
    EXPECT_EQ(now[0]->mySeat, 1);
    EXPECT_FALSE(p.mgc->availableSeatForCustomers[1]);
  }
}

TEST(LevelController, TheTutorialStartsWhenThePlayerDismissesTheChef) {
  Play p(1, 1);
  // A tutorial is played on the middle plate only.
  EXPECT_FALSE(p.h.find("serverPlate_1")->activeSelf());
  EXPECT_TRUE(p.h.find("serverPlate_2")->activeSelf());
  EXPECT_FALSE(p.h.find("serverPlate_3")->activeSelf());
  // The hand is hidden by switching off its renderer, so its object can still be found and its
  // controller read.
  auto* handSprite = p.h.find("HelpHand")->getComponent<engine::SpriteRenderer>();
  auto* hand = p.h.find("HelpHand")->getComponent<HelpHandController>();
  EXPECT_FALSE(handSprite->enabled());

  // The first customer to sit down brings the chef out with the tutorial's message.
  ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->gameCharacter->activeSelf(); }, 30 * kFps));
  auto* message = p.mgc->gameCharacter->findChild("Speech/Message")->getComponent<engine::Label>();
  EXPECT_EQ(message->text, p.mgc->gameMsg);
  EXPECT_FALSE(handSprite->enabled());

  p.h.clickButton("LevelHUD/GameCharacter/Speech/StartButton");
  EXPECT_FALSE(p.mgc->gameCharacter->activeSelf());
  EXPECT_TRUE(handSprite->enabled());
  EXPECT_EQ(hand->itemName, "vegBurger");
}

TEST(LevelController, AnOrdinaryLevelIsNoTutorial) {
  Play p(1, 2);
  EXPECT_FALSE(p.mgc->isTutorial);
  EXPECT_FALSE(HelpHandController::isThisTutorial);
  for (const char* plate : {"serverPlate_1", "serverPlate_2", "serverPlate_3"})
    EXPECT_TRUE(p.h.find(plate)->activeSelf());
  // Called directly to show that it leaves the hand hidden and without an item when the level has
  // no tutorial.
  p.mgc->StartTutorial();
  EXPECT_FALSE(p.h.find("HelpHand")->getComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_TRUE(p.h.find("HelpHand")->getComponent<HelpHandController>()->itemName.empty());
  p.mgc->MarkTutorialDone();  // nothing to mark
  EXPECT_FALSE(p.h.prefs().hasKey(""));
}

TEST(LevelController, PauseOnlyOnceTheTargetHasShownAndNotAfterTheEnd) {
  {
    // The inner scope destroys this play before the next one is built, so two harnesses never
    // share the static state.
    Play p(1, 2);
    p.h.key("escape");
    EXPECT_FALSE(p.mgc->pausePanel->activeSelf());  // the target pop-up is still up
    ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->enablePauseButton; }, 10 * kFps));
    EXPECT_FALSE(p.mgc->wall->activeSelf());
    p.h.key("escape");
    EXPECT_TRUE(p.mgc->pausePanel->activeSelf());
    // A pause leaves a tiny positive time scale, so code comparing it with exactly zero would not
    // notice the pause.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
  }
  Play q(1, 2);
  q.endWith(0, 4, 0, 0);
  // The flag is forced on so that the finished level alone can keep the pause panel closed.
  q.mgc->enablePauseButton = true;
  q.mgc->OnPauseButtonClicked();
  EXPECT_FALSE(q.mgc->pausePanel->activeSelf());
}

TEST(LevelController, HudShowsTheLevelItsTargetAndTheCustomersToCome) {
  Play p(1, 3);
  p.h.step();
  EXPECT_EQ(p.mgc->levelNoLable->text, "3");
  EXPECT_EQ(p.mgc->targetLable->text, "140");
  EXPECT_EQ(p.mgc->scoreLable->text, "0");
  // The counter shows customers still to come, so it drops from 5 to 4 when the first one arrives,
  // not when one is served.
  EXPECT_EQ(p.mgc->customerCounterLable->text, "5");
  ASSERT_TRUE(p.h.stepUntil([&] { return p.mgc->customerCount == 1; }, 20 * kFps));
  EXPECT_EQ(p.mgc->customerCounterLable->text, "4");
}

}  // namespace
