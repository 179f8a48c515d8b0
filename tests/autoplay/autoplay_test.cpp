// Whole levels played by the autoplayer through the pointer, on the real scenes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "autoplay/autoplayer.h"
#include "autoplay/report.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/grill_controller.h"
#include "stations/ingredients_controller.h"

namespace {

struct WonLevel {
  const char* name;
  int level;
  uint64_t seed;
  int theme = 1;
  friend void PrintTo(const WonLevel& w, std::ostream* os) { *os << w.name << " (level " << w.level << ")"; }
};

class ExpertWins : public ::testing::TestWithParam<WonLevel> {};

TEST_P(ExpertWins, EveryCustomerServedAndThreeStars) {
  autoplay::PlayOptions o;
  o.theme = GetParam().theme;
  o.level = GetParam().level;
  o.seed = GetParam().seed;
  o.pace = autoplay::expertPace();
  autoplay::LevelResult r = autoplay::playLevel(o);
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.won) << r.coins << " of " << r.target;
  EXPECT_GE(r.coins, r.target);
  EXPECT_EQ(r.served, r.customers);
  EXPECT_GT(r.customers, 0);
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.waste, 0);
}

std::string caseName(const ::testing::TestParamInfo<WonLevel>& i) { return i.param.name; }

// Each case plays a different kitchen: burgers only, burgers with the chicken leg on a clock,
// paneer with its spice, the taco beside the leg, and two-dish orders from level 20 on.
INSTANTIATE_TEST_SUITE_P(Restaurant, ExpertWins,
                         ::testing::Values(WonLevel{"VegBurgerTutorialAndTheCustomersAfterIt", 1, 1},
                                           WonLevel{"ChickenBurgerTutorialAndTheCustomersAfterIt", 3, 1},
                                           WonLevel{"VegBurgers", 2, 1}, WonLevel{"ChickenLegOnTheClock", 7, 2},
                                           WonLevel{"PaneerTutorial", 8, 1}, WonLevel{"LegAndTaco", 15, 3},
                                           WonLevel{"TwoDishOrders", 21, 1}),
                         caseName);

// Each case a different beach kitchen: three tutorials (the tea's pot held over its cup), the
// juicer with the crab on a clock, the pot beside the slush machine and the tea, and every
// station at once with two-item orders.
INSTANTIATE_TEST_SUITE_P(Beach, ExpertWins,
                         ::testing::Values(WonLevel{"GrilledFishTutorial", 1, 1, 2}, WonLevel{"SlushTutorial", 8, 1, 2},
                                           WonLevel{"TeaTutorial", 13, 1, 2},
                                           WonLevel{"JuiceAndCrabOnTheClock", 14, 2, 2},
                                           WonLevel{"PotSlushAndTea", 19, 1, 2}, WonLevel{"EveryStation", 30, 3, 2}),
                         caseName);

// Between them the home cases use every station of the home kitchen: the toaster, the cooker
// and its servings, the oven, the pans with the dosa, the shakshuka and the squid, and two-dish
// orders.
INSTANTIATE_TEST_SUITE_P(Home, ExpertWins,
                         ::testing::Values(WonLevel{"PizzaTutorialAndTheCustomersAfterIt", 5, 1, 3},
                                           WonLevel{"ToastAndDosa", 9, 1, 3},
                                           WonLevel{"ToastMacaroniAndPizza", 12, 1, 3},
                                           WonLevel{"PizzaShakshukaAndSquid", 19, 1, 3},
                                           WonLevel{"TwoDishOrders", 21, 1, 3}),
                         caseName);

// The bakery's fries levels: a portion left on the fryer's shelf at the end is waste, and these
// seeds ended with one there (two stars) when the fryer made three portions a batch.
INSTANTIATE_TEST_SUITE_P(Bakery, ExpertWins,
                         ::testing::Values(WonLevel{"DonutPastryAndFries", 4, 1, 4},
                                           WonLevel{"MachinesDonutAndFries", 7, 1, 4},
                                           WonLevel{"TwoDishOrdersWithFries", 21, 2, 4}),
                         caseName);

// A player who never touches the screen makes nothing: on a customer-count level everybody
// walks out, on a timed level the clock runs out.
TEST(Autoplay, AnIdlePlayerLosesWithNothingMade) {
  for (int level : {2, 4}) {
    autoplay::PlayOptions o;
    o.level = level;
    o.idle = true;
    autoplay::LevelResult r = autoplay::playLevel(o);
    EXPECT_TRUE(r.finished) << level;
    EXPECT_FALSE(r.won) << level;
    EXPECT_EQ(r.coins, 0) << level;
    EXPECT_EQ(r.served, 0) << level;
    EXPECT_EQ(r.lost, r.customers) << level;
  }
}

TEST(Autoplay, TheSameSeedPlaysTheSameLevel) {
  // The novice's slips too: they are drawn from the seed.
  for (const char* pace : {"casual", "novice"}) {
    SCOPED_TRACE(pace);
    autoplay::PlayOptions o;
    o.level = 12;
    o.seed = 4;
    o.pace = autoplay::paceByName(pace);
    autoplay::LevelResult a = autoplay::playLevel(o), b = autoplay::playLevel(o);
    EXPECT_EQ(autoplay::toCsv(a), autoplay::toCsv(b));
    EXPECT_EQ(a.slips.wrongPicks + a.slips.latePickups + a.slips.shortDrops,
              b.slips.wrongPicks + b.slips.latePickups + b.slips.shortDrops);
  }
}

TEST(Autoplay, UnknownPaceIsRefused) { EXPECT_THROW(autoplay::paceByName("speedy"), std::invalid_argument); }

// A first-time player wins the first levels of every kitchen (the scenes' early ramp is set for
// it): the second level of each theme, and the fourth of the restaurant, on a clock.
class NoviceWins : public ::testing::TestWithParam<WonLevel> {};

TEST_P(NoviceWins, TheEarlyLevel) {
  autoplay::PlayOptions o;
  o.theme = GetParam().theme;
  o.level = GetParam().level;
  o.seed = GetParam().seed;
  o.pace = autoplay::novicePace();
  autoplay::LevelResult r = autoplay::playLevel(o);
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.won) << r.coins << " of " << r.target << ", " << r.served << " of " << r.customers << " served";
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, NoviceWins,
                         ::testing::Values(WonLevel{"RestaurantVegBurgers", 2, 1, 1},
                                           WonLevel{"RestaurantBurgersOnTheClock", 4, 2, 1},
                                           WonLevel{"BeachFishAndCoconuts", 2, 1, 2}, WonLevel{"HomeToast", 2, 1, 3},
                                           WonLevel{"BakeryDonutsAndCones", 2, 1, 4}),
                         caseName);

TEST(BalanceReport, RunsSurviveTheCsvAndABadLineIsNamed) {
  auto dir = std::filesystem::temp_directory_path() / ("autoplay_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  autoplay::LevelResult r;
  r.level = 9;
  r.pace = "casual";
  r.seed = 3;
  r.finished = r.won = true;
  r.coins = 310;
  r.target = 200;
  r.stars = 2;
  r.customers = 7;
  r.served = 7;
  r.waste = 1;
  r.seconds = 93.5;
  {
    std::ofstream f(dir / "ok.csv");
    f << autoplay::csvHeader() << "\n" << autoplay::toCsv(r) << "\n";
  }
  auto back = autoplay::readCsv((dir / "ok.csv").string());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(autoplay::toCsv(back[0]), autoplay::toCsv(r));
  EXPECT_NE(autoplay::markdownTables(back).find("| 9 | casual | 1 | 1 | 1 | 310 / 200 (1.55) | 2 | 7 / 7 | 1.0 |"),
            std::string::npos);
  // The ramp's row per pace: levels won, and for the expert won with three stars.
  autoplay::LevelResult e = r;
  e.pace = "expert";
  std::string md = autoplay::markdownTables({r, e});
  EXPECT_NE(md.find("| casual | | | | | | | | | 1/1 |"), std::string::npos) << md;
  EXPECT_NE(md.find("| expert, three stars | | | | | | | | | 0/1 |"), std::string::npos) << md;

  {
    std::ofstream f(dir / "bad.csv");
    f << autoplay::toCsv(r) << "\n"
      << "9,casual,3,1,1,lots,200,2,7,7,0,1,0,0,93.5\n";
  }
  try {
    autoplay::readCsv((dir / "bad.csv").string());
    ADD_FAILURE() << "a non-number was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.csv:2"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

// One customer's order at a time: however many wait, a novice never has a second plate going.
TEST(Autoplay, ANoviceWorksOnePlateAtATime) {
  game::Harness h;
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.setLevel(1, 20);  // eleven customers, five seats, one every 5 s
  h.load("ThemeRestaurent");
  autoplay::AutoPlayer player(h, autoplay::novicePace(), 3);
  int most = 0, waitingAtOnce = 0;
  for (int f = 0; f < 120 * 50 && !MainGameController::gameIsFinished; ++f) {
    player.frame();
    int loaded = 0;
    for (engine::GameObject* g : engine::findAllWithTag("serverPlate")) {
      if (auto* p = g->getComponent<PlateController>(); p && p->itemOnPlate > 0) ++loaded;
    }
    most = std::max(most, loaded);
    waitingAtOnce = std::max(waitingAtOnce, static_cast<int>(autoplay::openOrderEntries().size()));
  }
  EXPECT_GE(waitingAtOnce, 3);  // there was more than one order to start on
  EXPECT_EQ(most, 1);
}

}  // namespace

namespace {

// The novice's slips through the real kitchen, each forced once and then left to the pace: the
// player that makes them can only reach the pace through a subclass.
struct Slipper : autoplay::AutoPlayer {
  Slipper(game::Harness& h, autoplay::Pace p) : AutoPlayer(h, std::move(p), 1) {}
  void calm() { pace_.wrongPickChance = pace_.latePickupChance = pace_.shortDropChance = 0; }
};

autoplay::Pace noSlips() {
  autoplay::Pace p = autoplay::novicePace();
  p.wrongPickChance = p.latePickupChance = p.shortDropChance = 0;
  return p;
}

struct SlipLevel {
  game::Harness h;
  SlipLevel() {
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.setLevel(1, 2);  // veg burgers, four customers
    h.load("ThemeRestaurent");
    h.step();  // the boxes take their stock before their first frame
  }
  int stock(const char* box) { return h.find(box)->getComponent<IngredientsController>()->availableItemsCount; }
};

// The hand lands on the box beside the one it meant: that piece is carried to the bin and costs
// nothing, and the right one is taken after.
TEST(NoviceSlips, AWrongPieceGoesToTheBin) {
  SlipLevel l;
  autoplay::Pace p = noSlips();
  p.wrongPickChance = 1;
  Slipper player(l.h, p);
  const char* boxes[] = {"IngredientBottomBun", "IngredientVegPatty", "IngredientLettuce", "IngredientTomato",
                         "IngredientTopBun"};
  std::vector<int> before;
  for (const char* b : boxes) before.push_back(l.stock(b));
  for (int f = 0; f < 60 * 50 && player.slips().wrongPicks == 0; ++f) player.frame();
  ASSERT_EQ(player.slips().wrongPicks, 1);
  player.calm();
  for (int f = 0; f < 60 * 50 && MainGameController::satisfiedCustomers == 0; ++f) player.frame();
  ASSERT_EQ(MainGameController::satisfiedCustomers, 1);
  EXPECT_EQ(player.trashed(), 1);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);  // the burger's five pieces, and nothing else
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(l.stock(boxes[i]), before[i] - 1) << boxes[i];
}

// A cooked patty seen 8 s late burns on the grill (it keeps warm 5 s); the player bins it and
// cooks another, and the customer is still served.
TEST(NoviceSlips, APattySeenLateBurns) {
  SlipLevel l;
  autoplay::Pace p = noSlips();
  p.latePickupChance = 1;
  p.lateMinSeconds = p.lateMaxSeconds = 8;
  Slipper player(l.h, p);
  bool burnt = false;
  for (int f = 0; f < 60 * 50 && player.slips().latePickups == 0; ++f) player.frame();
  ASSERT_EQ(player.slips().latePickups, 1);
  player.calm();
  for (int f = 0; f < 60 * 50 && MainGameController::satisfiedCustomers == 0; ++f) {
    player.frame();
    burnt = burnt || !engine::findAllWithTag("overburnedIngredient").empty();
  }
  EXPECT_TRUE(burnt);
  EXPECT_EQ(player.trashed(), 1);
  EXPECT_EQ(l.stock("IngredientVegPatty"), 6 - 2);
  EXPECT_EQ(MainGameController::satisfiedCustomers, 1);
}

// A finished burger let go short of its customer does not reach them (it goes back to its
// place, or to another customer on the way who wants one); carried over again, it does.
TEST(NoviceSlips, ABurgerLetGoShortIsCarriedAgain) {
  SlipLevel l;
  autoplay::Pace p = noSlips();
  p.shortDropChance = 1;
  Slipper player(l.h, p);
  std::string first;  // the novice serves the customer who came first
  for (int f = 0; f < 60 * 50 && first.empty(); ++f) {
    player.frame();
    auto open = autoplay::openOrderEntries();
    if (!open.empty()) first = open.front().customer->gameObject().name();
  }
  ASSERT_FALSE(first.empty());
  auto served = [&] {
    engine::GameObject* g = engine::findObject(first);
    return !g || !g->getComponent<CustomerController>()->correctServedProduct.empty();
  };
  for (int f = 0; f < 90 * 50 && player.slips().shortDrops == 0; ++f) player.frame();
  ASSERT_EQ(player.slips().shortDrops, 1) << "no customer sat far enough from the plate";
  player.calm();
  int f = 0;
  for (; f < 5 * 50 && !engine::Input::anyPointerDown(); ++f) player.frame();
  for (; f < 10 * 50 && engine::Input::anyPointerDown(); ++f) player.frame();
  player.frame();
  ASSERT_NE(engine::findObject(first), nullptr);
  EXPECT_FALSE(served()) << "the burger let go short reached its customer";
  for (int g = 0; g < 20 * 50 && !served(); ++g) player.frame();
  EXPECT_TRUE(served());
}

}  // namespace

namespace {

// A patty left on the grill until it burns: the player answers the burn hint, carries the
// piece to the bin and gets the grill back.
TEST(Autoplay, ABurntPattyGoesToTheBin) {
  game::Harness h;
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.setLevel(1, 2);
  h.load("ThemeRestaurent");
  h.step(200);
  h.drag("IngredientVegPatty", "Grill_1");
  auto* grill = h.find("Grill_1")->getComponent<GrillController>();
  ASSERT_FALSE(grill->isEmpty);
  ASSERT_TRUE(h.stepUntil([] { return !engine::findAllWithTag("overburnedIngredient").empty(); }, 20 * 50));

  autoplay::AutoPlayer player(h, autoplay::expertPace(), 1);
  for (int f = 0; f < 3 * 50 && !engine::findAllWithTag("overburnedIngredient").empty(); ++f) player.frame();
  EXPECT_TRUE(engine::findAllWithTag("overburnedIngredient").empty());
  EXPECT_EQ(player.trashed(), 1);
  EXPECT_FALSE(grill->isOverburned);
  EXPECT_TRUE(grill->isEmpty || grill->isOn);  // free again, or already cooking the next patty
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the burn hint was answered
}

// The taco tutorial brings eight customers to a tray of six shells: the last two are bought
// through the purchase panel, and everybody is served.
TEST(Autoplay, AnEmptyShellTrayIsRefilledThroughThePurchasePanel) {
  autoplay::PlayOptions o;
  o.level = 14;
  o.pace = autoplay::expertPace();
  autoplay::LevelResult r = autoplay::playLevel(o);
  ASSERT_TRUE(r.finished);
  EXPECT_GT(r.bought, 0);
  EXPECT_EQ(r.served, r.customers);
  EXPECT_EQ(r.customers, 8);
  EXPECT_TRUE(r.won);
}

}  // namespace

namespace {

// Dishes the kitchen can make but no level orders: the player still knows how to build them.
class OffMenuDish : public ::testing::TestWithParam<int> {};

TEST_P(OffMenuDish, EveryCustomerIsServed) {
  game::Harness h;
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.setLevel(1, 2);
  // The order lists outlive the test; level 2's is put back for whatever runs next.
  std::vector<int> kept = Globals::Theme1_ProductList[1];
  struct Restore {
    std::vector<int>& list;
    std::vector<int> kept;
    ~Restore() { list = kept; }
  } restore{Globals::Theme1_ProductList[1], kept};
  Globals::Theme1_ProductList[1] = {GetParam()};
  h.load("ThemeRestaurent");
  autoplay::AutoPlayer player(h, autoplay::expertPace(), 1);
  for (int f = 0; f < 300 * 50 && !MainGameController::gameIsFinished; ++f) player.frame();
  ASSERT_TRUE(MainGameController::gameIsFinished);
  EXPECT_EQ(MainGameController::allCustomer, 4);
  EXPECT_EQ(MainGameController::satisfiedCustomers, 4);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

INSTANTIATE_TEST_SUITE_P(Restaurant, OffMenuDish, ::testing::Values(3, 4), [](const ::testing::TestParamInfo<int>& i) {
  return std::string(i.param == 3 ? "EggBurger" : "HotDog");
});

}  // namespace
