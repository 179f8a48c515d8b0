// A theme's endless rush through its real scene: a shift ends on its third lost customer, its
// coins are its score, and its best is kept once, at the end, never lowered, and sent to the
// rush's own leaderboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/rush_shift.h"
#include "platform/games_services.h"
#include "services/settings.h"
#include "stations/juice_mover.h"

using engine::GameObject;

namespace {

constexpr int kFps = 50;
constexpr int kCoffee = 5, kChickenLeg = 12;  // the restaurant's products

struct Shift {
  std::shared_ptr<platform::TestGamesServices> account = std::make_shared<platform::TestGamesServices>();
  game::Harness h;
  // The restaurant's rush, its customers ordering from `menu` (two products at least: a
  // customer may order two).
  explicit Shift(std::vector<int> menu, float best = -1) {
    platform::installGamesServices(account);
    account->signInAlready();
    h.setLevel(1, 30);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.prefs().setInt(keys::traceBinAlert, 1);
    if (best >= 0) h.prefs().setFloat(keys::rushBest(1), best);
    h.load("ThemeRestaurentRush");
    Globals::rushMenu = std::move(menu);
    // Until the test has made what it needs, customers come often and may go as they like.
    rush().lostToEnd = 1000;
    rush().startGap = rush().minGap = 3;
  }
  RushShift& rush() { return *h.find("GameController")->getComponent<RushShift>(); }
  // From now on, the shift ends as a shift does: on the third customer lost.
  void lostEndsIt() { rush().lostToEnd = MainGameController::lostCustomers + 3; }
  ~Shift() { platform::resetGamesServices(); }
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // A seated customer who ordered `product` alone.
  CustomerController* waitingFor(int product) {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (c && c->isAbleToRecieve && !c->isLeaving && c->customerNeeds == std::vector<int>{product - 1})
              found = c;
          }
          return found != nullptr;
        },
        300 * kFps);
    return found;
  }
  // A coffee made on the machine and handed to a customer who ordered one, who pays for it.
  void serveCoffee() {
    CustomerController* c = waitingFor(kCoffee);
    ASSERT_NE(c, nullptr);
    h.drag("CupStack", "CoffeeMaker");
    seconds(5.2f);
    GameObject* cup = h.findPrefix("CoffeeCup");
    ASSERT_NE(cup, nullptr);
    h.drag(cup->name(), c->gameObject().name());
    ASSERT_EQ(c->correctServedProduct.size(), 1u);
  }
  void playToTheEnd() {
    ASSERT_TRUE(h.stepUntil([] { return MainGameController::gameIsFinished; }, 300 * kFps));
  }
  std::string label(const std::string& path) {
    GameObject* g = h.find(path);
    auto* l = g ? g->getComponent<engine::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }
};

TEST(RushShift, EndsOnTheThirdLostCustomerAndKeepsItsCoinsAsTheBestOnce) {
  const std::string key = keys::rushBest(1);
  {
    Shift s({kCoffee, kChickenLeg});
    s.serveCoffee();
    s.seconds(2);
    ASSERT_GT(MainGameController::totalMoneyMade, 0);
    EXPECT_FALSE(s.h.prefs().hasKey(key)) << "the best is kept at the end of the shift, not as it goes";
    // No customer count and no clock ends a rush: only its lost customers do.
    s.lostEndsIt();
    const int before = MainGameController::lostCustomers;
    for (int lost = 1; lost <= 3; ++lost) {
      ASSERT_TRUE(s.h.stepUntil([&] { return MainGameController::lostCustomers >= before + lost; }, 90 * kFps));
      s.h.step();
      EXPECT_EQ(MainGameController::gameIsFinished, lost == 3) << lost << " lost";
    }
    float coins = MainGameController::totalMoneyMade;
    EXPECT_FLOAT_EQ(s.h.prefs().getFloat(key), coins);
    EXPECT_TRUE(s.h.find("LevelHUD/GameWinPanel")->activeSelf()) << "a new best is a won shift";
    EXPECT_FALSE(s.h.find("LevelHUD/GameWinPanel/Stars")->activeSelf()) << "a shift earns no stars";
    EXPECT_EQ(s.label("LevelHUD/GameWinPanel/Body/RushBest"), "New best!  " + std::to_string(static_cast<int>(coins)));
    EXPECT_FALSE(s.h.prefs().hasKey(keys::star(1, 30)));
    EXPECT_FALSE(s.h.prefs().hasKey(keys::levelScore(1, 30))) << "a shift is no win of level 30";
    s.h.step(2);
    ASSERT_EQ(s.account->scores.size(), 1u);
    EXPECT_EQ(s.account->scores[0].leaderboardId, Settings::current().get("games.rushLeaderboards.restaurant"));
    EXPECT_EQ(s.account->scores[0].tag, "1_rush");
    EXPECT_EQ(s.account->scores[0].score, static_cast<long long>(coins));
    // The lives on the HUD are all lost.
    auto* life = s.h.find("LevelHUD/ScorePanel/Lives/Life1")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(life->sprite, s.h.find("GameController")->getComponent<RushShift>()->lifeLost);
  }
  // Best stands at what a player made before: a shift that makes less leaves it, and is not sent.
  struct Case {
    const char* what;
    float before;
  } cases[] = {{"an idle shift", 0}, {"a better shift before", 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shift s({kCoffee, kChickenLeg}, c.before);
    if (c.before > 0) s.serveCoffee();
    s.lostEndsIt();
    s.playToTheEnd();
    EXPECT_LT(MainGameController::totalMoneyMade, c.before + 1);
    EXPECT_FLOAT_EQ(s.h.prefs().getFloat(key), c.before);
    EXPECT_TRUE(s.h.find("LevelHUD/GameLoosePanel")->activeSelf());
    EXPECT_EQ(s.label("LevelHUD/GameLoosePanel/Body/RushBest"),
              "Best shift  " + std::to_string(static_cast<int>(c.before)));
    s.h.step(2);
    EXPECT_TRUE(s.account->scores.empty());
  }
}

// The rush's customers draw from its menu only, and a shift that is over leaves the order lists
// of the levels played after it as they were.
TEST(RushShift, OrdersFromTheRushMenuAndLeavesTheLevelsListsAlone) {
  const core::Catalogue* c = core::Catalogue::forTheme(1);
  ASSERT_NE(c, nullptr);
  ASSERT_FALSE(c->rushRounds.empty());
  {
    game::Harness h;
    h.setLevel(1, 3);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.load(c->scenes.rush);
    EXPECT_EQ(Globals::currentLavel, 30) << "a shift is played as the last level";
    EXPECT_EQ(*Globals::currentOrderList(), c->rushRounds[0].menu);
    std::vector<int> asked;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer"))
            for (int need : g->getComponent<CustomerController>()->customerNeeds) asked.push_back(need + 1);
          return asked.size() >= 3;
        },
        60 * kFps);
    ASSERT_GE(asked.size(), 3u);
    for (int product : asked) {
      EXPECT_NE(std::find(c->rushRounds[0].menu.begin(), c->rushRounds[0].menu.end(), product),
                c->rushRounds[0].menu.end())
          << product;
    }
    h.load("ThemeRestaurent");
    EXPECT_FALSE(Globals::rushShift);
    EXPECT_EQ(*Globals::currentOrderList(), c->orders[29]);
  }
}

}  // namespace

namespace {

// A shift of several rounds, its customers left waiting: within eight minutes every station of
// the scene has stood, and no customer ever waits for something whose station is put away (the
// kitchen changes only once nobody waits for what the next round does not make).
TEST(RushRounds, EveryStationStandsWithinEightMinutesAndNoneGoesUnderAWaitingCustomer) {
  for (int theme = 1; theme <= 4; ++theme) {
    const core::Catalogue* c = core::Catalogue::forTheme(theme);
    ASSERT_NE(c, nullptr);
    if (c->rushRounds.size() < 2) continue;
    SCOPED_TRACE(c->name);
    game::Harness h;
    h.setLevel(theme, 30);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.load(c->scenes.rush);
    auto* rush = h.find("GameController")->getComponent<RushShift>();
    rush->lostToEnd = 100000;
    rush->startGap = rush->minGap = 3;
    std::vector<std::pair<GameObject*, const core::MenuStation*>> stations;
    for (GameObject* g : engine::SceneManager::activeScene()->objects()) {
      for (const auto& comp : g->components())
        if (auto* m = dynamic_cast<const core::MenuStation*>(comp.get())) stations.emplace_back(g, m);
    }
    ASSERT_FALSE(stations.empty());
    std::vector<bool> stood(stations.size(), false);
    int changes = 0, lastRound = 0;
    for (int frame = 0; frame < 8 * 60 * kFps; ++frame) {
      h.step();
      if (rush->round != lastRound) ++changes, lastRound = rush->round;
      for (size_t i = 0; i < stations.size(); ++i) stood[i] = stood[i] || stations[i].first->activeInHierarchy();
      if (frame % 10) continue;
      for (GameObject* g : engine::findAllWithTag("customer")) {
        auto* cust = g->getComponent<CustomerController>();
        if (cust->isLeaving) continue;
        for (size_t e = 0; e < cust->customerNeeds.size(); ++e) {
          if (e < cust->servedMark.size() && cust->servedMark[e]) continue;
          const int product = cust->customerNeeds[e] + 1;
          bool made = false, standing = false;
          for (const auto& [obj, m] : stations) {
            for (const core::ProductNumber& p : m->servedProducts()) {
              if (p.id != product) continue;
              made = true;
              standing = standing || obj->activeInHierarchy();
            }
          }
          ASSERT_TRUE(!made || standing) << "frame " << frame << ": a customer waits for product " << product;
        }
      }
    }
    EXPECT_GE(changes, static_cast<int>(c->rushRounds.size()) - 1);
    for (size_t i = 0; i < stations.size(); ++i) EXPECT_TRUE(stood[i]) << stations[i].first->name() << " never stood";
  }
}

}  // namespace

namespace {

// A station at work when its round ends finishes first: the beach's apple juicer, pressing as the
// second round gives way, is put away only with its glass made (a routine stopped by putting it
// away would leave it busy for good).
TEST(RushRounds, AStationAtWorkFinishesBeforeItIsPutAway) {
  game::Harness h;
  h.setLevel(2, 30);
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.load("ThemeSeaBeachRush");
  const core::Catalogue* c = core::Catalogue::forTheme(2);
  auto* rush = h.find("GameController")->getComponent<RushShift>();
  rush->lostToEnd = 100000;
  ASSERT_TRUE(h.stepUntil([&] { return rush->shiftSeconds() > 1; }, 30 * kFps));
  rush->round = 1;  // the apple juicer's
  Globals::rushMenu = c->rushRounds[1].menu;
  rush->standStations();
  h.step();
  ASSERT_TRUE(h.find("AppleJuicer")->activeInHierarchy());
  // Nobody waits for anything: only the juicer's work can hold the change up.
  rush->startGap = rush->minGap = 600;
  for (GameObject* g : engine::findAllWithTag("customer")) engine::destroy(g);
  h.step();
  rush->roundEnds = rush->shiftSeconds() + 0.5f;
  h.drag("AppleBasket", "AppleJuicer");
  GameObject* fruit = h.findPrefix("Apple_");
  ASSERT_NE(fruit, nullptr);
  engine::Ref<GameObject> glass(fruit);
  bool putAway = h.stepUntil([&] { return !h.find("AppleJuicer")->activeInHierarchy(); }, 120 * kFps);
  ASSERT_TRUE(putAway);
  ASSERT_TRUE(glass);
  EXPECT_TRUE(glass->getComponent<JuiceMover>()->isProcessed) << "put away while it pressed";
}

}  // namespace
