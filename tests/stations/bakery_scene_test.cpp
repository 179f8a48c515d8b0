// The bakery's play scene as a whole: which stations stand on which level, the two tutorials
// played only by following the hand, the theme's match rule, and a level's end through the
// real scene (results, saved keys, the unlock into the bakery and the last level's celebration).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "app/harness.h"
#include "bakery_fixture.h"
#include "engine/camera.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "frontend/theme_selection_controller.h"
#include "levelplay/ingredient_manager.h"
#include "stations/bakery_items_mover.h"
#include "stations/cake_controller.h"
#include "stations/cup_cake_controller.h"
#include "stations/direct_delivery_item.h"
#include "stations/french_fry_controller.h"
#include "stations/ice_cream_controller.h"
#include "stations/ice_cream_maker.h"
#include "stations/juice_controller.h"
#include "stations/pastry_controller.h"
#include "tutorial/help_hand_controller.h"

using bakery_test::Bakery;
using bakery_test::kFps;
using engine::GameObject;
using engine::Vec3;

namespace {

float dist2d(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

int productOf(const engine::Prefab& p) {
  auto* item = p && p->prototype ? p->prototype->getComponent<DirectDeliveryItem>() : nullptr;
  return item ? item->productId.id : 0;
}

// Each station group of the scene and the product it serves, read from the station's own data.
std::map<std::string, int> stationProducts(Bakery& b) {
  std::map<std::string, int> out;
  out["DonutIngredients"] = 5;  // the donut's plate holds ingredient 1, product 5's recipe
  out["CupCakeIngredients"] = productOf(b.comp<CupCakeController>("CupCakeTray")->cupCake);
  out["CakeStand"] = productOf(b.comp<CakeController>("CakeCase")->item);
  out["PastryStand"] = productOf(b.comp<PastryController>("PastryCase")->item);
  out["JuiceMachine"] = productOf(b.comp<JuiceController>("JuiceMachine")->item);
  out["IceCreamMaker"] = productOf(b.comp<IceCreamMaker>("IceCreamMaker")->item);
  out["FryMachine"] = b.comp<FrenchFryController>("FryMachine")->productId;
  out["ConeRack"] = productOf(b.comp<IceCreamController>("ConeRack")->item);
  out["SoupPot"] = 1;  // the pot's bowls are always product 1
  return out;
}

}  // namespace

TEST(BakeryScene, EachStationStandsOnTheLevelsThatOrderItsProduct) {
  std::set<int> madeSomewhere;
  for (int level = 1; level <= 30; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Bakery b(level);
    const std::vector<int>& orders = *Globals::currentOrderList();
    for (const auto& [station, product] : stationProducts(b)) {
      ASSERT_GT(product, 0) << station;
      bool ordered = std::find(orders.begin(), orders.end(), product) != orders.end();
      EXPECT_EQ(b.obj(station)->activeInHierarchy(), ordered) << station << " (product " << product << ")";
      madeSomewhere.insert(product);
    }
  }
  // Every product of the bakery comes from one of these stations.
  EXPECT_EQ(madeSomewhere, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(BakeryScene, AnEmptyPlateIsNeverTakenForASideProduct) {
  Bakery b(13, {2});  // cake: a product with no ingredients
  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  c->receiveOrder({});
  EXPECT_FALSE(CustomerController::isCorrectProduct);
  EXPECT_TRUE(c->correctServedProduct.empty());
  // By count alone, any one-piece plate is still a donut.
  c->customerNeeds = {4};
  c->IngredientsList = {{1}};
  c->receiveOrder({7});
  EXPECT_TRUE(CustomerController::isCorrectProduct);
}

// ---------------------------------------------------------------------------- tutorials

namespace {

struct Tutorial {
  Bakery& b;
  MainGameController* mgc;
  HelpHandController* hand;
  GameObject* handObject;
  explicit Tutorial(Bakery& bakery)
      : b(bakery),
        mgc(bakery.comp<MainGameController>("GameController")),
        hand(bakery.comp<HelpHandController>("HelpHand")),
        handObject(bakery.obj("HelpHand")) {}

  bool handShown() const {
    auto* r = handObject->getComponent<engine::SpriteRenderer>();
    return handObject->activeInHierarchy() && r && r->enabled();
  }
};

}  // namespace

// Plays a tutorial level by doing only what the hand shows: press where its path starts, carry to
// where it ends, and wait while a station works (the hand hides meanwhile).
TEST(BakeryScene, TheTutorialsArePlayedByFollowingTheHand) {
  struct Case {
    int level;
    int steps;
    std::vector<const char*> dispensers;  // the tutorial's, one open at a time
  };
  for (const Case& c :
       {Case{1, 5, {"DonutBox", "CreamBowl", "ChocoPot"}}, Case{10, 6, {"BatterBowl", "FrostingBowl", "GemsJar"}}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Bakery b(c.level);
    Tutorial t(b);
    ASSERT_TRUE(HelpHandController::isThisTutorial);
    ASSERT_TRUE(b.h.stepUntil([&] { return t.mgc->gameCharacter->activeSelf(); }, 40 * kFps));
    b.h.clickButton("LevelHUD/GameCharacter/Speech/StartButton");
    int clockAtStart = MainGameController::gameTime;
    int steps = 0;
    while (t.handObject->activeSelf() && steps < c.steps + 2) {
      ASSERT_TRUE(b.h.stepUntil([&] { return t.handShown(); }, 15 * kFps)) << "step " << t.hand->currentStep;
      int step = t.hand->currentStep;
      SCOPED_TRACE("step " + std::to_string(step));
      Vec3 from, to;
      ASSERT_TRUE(t.hand->fingertipPath(from, to));
      if (dist2d(to, t.mgc->seatPositions.at(1)) < 1.0f) {
        // Serve once the customer at seat 1 has sat down.
        ASSERT_TRUE(b.h.stepUntil(
            [&] {
              for (CustomerController* cu : b.customers()) {
                if (!cu->isAbleToRecieve) return false;
              }
              return true;
            },
            20 * kFps));
      }
      b.h.drag(from, to, 14);
      b.h.step(15);  // a topping lands, a cup changes
      ++steps;
      if (step == t.hand->currentStep && t.handObject->activeSelf()) {
        // A station at work: the hand hides until the station reports the step done.
        ASSERT_TRUE(b.h.stepUntil([&] { return t.hand->currentStep > step; }, 10 * kFps)) << "step " << step;
      }
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_FALSE(t.handObject->activeSelf());
    const core::TutorialRow* row = core::Catalogue::forTheme(4)->tutorial(c.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(b.h.prefs().getInt(row->flagKey), 1);
    EXPECT_GT(MainGameController::totalMoneyMade, 0);
    EXPECT_EQ(MainGameController::gameTime, clockAtStart) << "a tutorial's clock stands still";
    for (CustomerController* cu : b.customers()) EXPECT_EQ(cu->mySeat, 1);
    // The rest of the level is played with the whole station: every one of its dispensers opens
    // again (locked, the level's other customers could never be served).
    for (const char* d : c.dispensers) EXPECT_TRUE(b.obj(d)->getComponent<engine::BoxCollider>()->enabled()) << d;
  }
}

// ---------------------------------------------------------------------------- the level's end

TEST(BakeryScene, AWonLevelSavesItsResultsAndTheLastOneEndsTheGame) {
  struct Case {
    int level;
    bool celebration;
  };
  for (Case c : {Case{12, false}, Case{30, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Bakery b(c.level);
    b.h.prefs().setInt(keys::maxUnlockTheme, 4);
    b.h.prefs().setInt(keys::maxUnlockLevel(4), c.level);
    Globals::_maxUnlockedLevel = c.level;
    auto* mgc = b.comp<MainGameController>("GameController");
    ASSERT_TRUE(b.h.stepUntil([&] { return mgc->startGamePlay; }, 30 * kFps));
    // Every customer served without waste, the target made.
    MainGameController::totalMoneyMade = MainGameController::requiredBalance + 25;
    MainGameController::allCustomer = MainGameController::satisfiedCustomers = 3;
    MainGameController::ingredientsUnused = 0;
    mgc->deadCustomerCount = mgc->maxCustomer + 1;
    mgc->isTimeMode = false;
    b.h.step();
    ASSERT_TRUE(MainGameController::gameIsFinished);
    EXPECT_TRUE(b.obj("GameWinPanel")->activeSelf());
    EXPECT_EQ(b.h.prefs().getInt(keys::star(4, c.level)), 3);
    EXPECT_FLOAT_EQ(b.h.prefs().getFloat(keys::levelScore(4, c.level)), MainGameController::totalMoneyMade);
    EXPECT_EQ(b.h.prefs().getInt(keys::maxUnlockLevel(4)), c.level + 1);
    EXPECT_EQ(b.h.prefs().getInt(keys::maxUnlockTheme), 4) << "there is no fifth theme";
    EXPECT_FALSE(ThemeSelectionController::isNewThemeUnlocked);
    b.h.step(3 * kFps);
    EXPECT_EQ(b.obj("CompletePopUp")->activeSelf(), c.celebration);
    EXPECT_EQ(!b.h.findAllPrefix("FallingStar_").empty(), c.celebration);
    if (!c.celebration) continue;
    // From the celebration back to the menu, which works as ever.
    b.h.clickButton("LevelHUD/GameWinPanel/CompletePopUp/HomeButton");
    b.h.step(5);
    EXPECT_EQ(b.h.sceneName(), "MainScene");
    b.h.step(2 * kFps);
    EXPECT_EQ(b.h.sceneName(), "MainScene");
  }
}

TEST(BakeryScene, TheHomeKitchensLastLevelOpensTheBakeryFromTheThemeScreen) {
  game::Harness h;
  Globals::reset();
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.prefs().setInt(keys::maxUnlockTheme, 3);
  h.setLevel(3, 30);
  h.load("ThemeHome");
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  ASSERT_TRUE(h.stepUntil([&] { return mgc->startGamePlay; }, 30 * kFps));
  MainGameController::totalMoneyMade = MainGameController::requiredBalance;
  mgc->deadCustomerCount = mgc->maxCustomer + 1;
  mgc->isTimeMode = false;
  h.step();
  ASSERT_TRUE(MainGameController::gameIsFinished);
  EXPECT_EQ(h.prefs().getInt(keys::maxUnlockTheme), 4);
  EXPECT_TRUE(ThemeSelectionController::isNewThemeUnlocked);

  h.load("SelectTheme");
  h.step(2 * kFps);  // taps count after the first 1.25 s
  EXPECT_FALSE(ThemeSelectionController::isNewThemeUnlocked) << "the message was shown";
  h.clickButton("ThemeScreen/Strip/Content/Theme4");
  h.step(5);
  ASSERT_EQ(h.sceneName(), "BakeryThemeLevel");
  EXPECT_EQ(Globals::currentTheme, 4);
  EXPECT_EQ(h.prefs().getInt(keys::maxUnlockLevel(4)), 1);
  h.clickButton("Level1");
  h.step(5);
  ASSERT_EQ(h.sceneName(), "ThemeBakery");
  EXPECT_EQ(Globals::currentLavel, 1);
  EXPECT_TRUE(HelpHandController::isThisTutorial) << "the donut's tutorial";
  Globals::reset();
}
