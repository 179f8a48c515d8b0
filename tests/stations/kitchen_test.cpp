// The restaurant kitchen played like a player: taps and drags on the real scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/auto_serve_controller.h"
#include "levelplay/candy_controller.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/chicken_leg_mover.h"
#include "stations/grill_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/product_mover.h"
#include "stations/sea_beach_item_mover.h"
#include "stations/tako_shell_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;  // the harness steps 0.02 s

// One restaurant level, past its target pop-up, with the order list replaced so that every
// customer wants what the test makes.
struct Kitchen {
  game::Harness h;

  Kitchen(int level, std::vector<int> orders, bool burnAlertSeen = true) {
    h.setLevel(1, level);
    Globals::Theme1_ProductList[static_cast<size_t>(level - 1)] = std::move(orders);
    // Most tests burn things; the once-per-installation alert (which also pauses the game)
    // has a test of its own.
    if (burnAlertSeen) h.prefs().setInt("tracebinalert", 1);
    h.load("ThemeRestaurent");
    h.step(200);
  }

  GameObject* obj(const std::string& name) const { return h.find(name); }
  template <class T>
  T* comp(const std::string& name) const {
    GameObject* g = h.find(name);
    return g ? g->getComponent<T>() : nullptr;
  }
  GameObject* newest(const std::string& prefix) const {
    auto all = h.findAllPrefix(prefix);
    return all.empty() ? nullptr : all.back();
  }
  PlateController& plate(int n = 1) const { return *comp<PlateController>("serverPlate_" + std::to_string(n)); }
  GrillController& grill(int n = 1) const { return *comp<GrillController>("Grill_" + std::to_string(n)); }
  // Press on an object, carry to a world point, release.
  void dragOut(const std::string& from, Vec3 to, int frames = 6) {
    h.press(from);
    h.step();
    h.dragTo(to, frames);
  }
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }

  // A seated customer able to take a delivery.
  CustomerController* customer() {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (c && c->isAbleToRecieve) found = c;
          }
          return found != nullptr;
        },
        40 * kFps);
    return found;
  }

  // Cooked item on grill 1 carried to plate 1.
  void serveFromGrill(const std::string& prefix) {
    GameObject* cooked = newest(prefix);
    ASSERT_NE(cooked, nullptr) << prefix;
    h.drag(cooked->name(), "serverPlate_1");
  }
};

std::vector<int> ids(const PlateController& p) { return p.deliveredProduct; }

// ---------------------------------------------------------------------------- whole dishes

struct Dish {
  const char* name;
  int level;
  int product;  // product ID ordered
  std::function<void(Kitchen&)> make;
  std::vector<int> onPlate;
  int wasteBeforeServing;
  friend void PrintTo(const Dish& d, std::ostream* os) { *os << d.name; }
};

void burgerWith(Kitchen& k, const std::string& pattyDispenser, const std::string& cookedPrefix) {
  k.h.drag("IngredientBottomBun", "serverPlate_1");
  k.h.drag(pattyDispenser, "Grill_1");
  k.seconds(3.2f);
  k.serveFromGrill(cookedPrefix);
  k.h.drag("IngredientLettuce", "serverPlate_1");
  k.h.drag("IngredientTomato", "serverPlate_1");
  k.h.drag("IngredientTopBun", "serverPlate_1");
}

void spicedOnGrill(Kitchen& k, const std::string& tray, const std::string& prefix) {
  k.h.drag(tray, "Grill_1");
  k.h.drag("SpiceJar", "Grill_1");
  k.seconds(3.2f);
  k.serveFromGrill(prefix);
}

class DishTest : public ::testing::TestWithParam<Dish> {};

TEST_P(DishTest, MadeAndServedToTheCustomerWhoOrderedIt) {
  const Dish& d = GetParam();
  Kitchen k(d.level, {d.product});
  CustomerController* customer = k.customer();
  ASSERT_NE(customer, nullptr);
  ASSERT_EQ(customer->customerNeeds, std::vector<int>{d.product - 1});

  d.make(k);
  EXPECT_EQ(ids(k.plate()), d.onPlate);
  EXPECT_EQ(MainGameController::ingredientsUnused, d.wasteBeforeServing);
  EXPECT_FALSE(k.grill().isOn);
  EXPECT_TRUE(k.grill().isEmpty);

  k.h.drag("serverPlate_1", customer->gameObject().name());
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{d.product - 1});
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  EXPECT_TRUE(k.plate().deliveredProduct.empty());
  EXPECT_EQ(k.plate().itemOnPlate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Restaurant, DishTest,
    ::testing::Values(
        Dish{"VegBurger",
             2,
             1,
             [](Kitchen& k) { burgerWith(k, "IngredientVegPatty", "VegPatty_"); },
             {1, 2, 7, 14, 8},
             5},
        Dish{"ChickenBurger",
             4,
             2,
             [](Kitchen& k) { burgerWith(k, "IngredientChickenPatty", "ChickenPatty_"); },
             {1, 3, 7, 14, 8},
             5},
        Dish{"EggBurger", 4, 3, [](Kitchen& k) { burgerWith(k, "IngredientEgg", "Egg_"); }, {1, 4, 7, 14, 8}, 5},
        // Not on any level's menu, but the kitchen can make it.
        Dish{"HotDog",
             2,
             4,
             [](Kitchen& k) {
               k.h.drag("IngredientHotDogBun", "serverPlate_1");
               k.h.drag("IngredientSausage", "HotDogGrill");
               k.seconds(3.2f);
               k.h.drag(k.newest("Sausage_")->name(), "serverPlate_1");
               k.h.drag("Saucce", "serverPlate_1");
             },
             {5, 6, 15},
             3},
        Dish{"ChickenLeg", 6, 12, [](Kitchen& k) { spicedOnGrill(k, "ChickenLegTray", "Chicken_"); }, {10, 9}, 2},
        Dish{"PaneerTikka", 9, 11, [](Kitchen& k) { spicedOnGrill(k, "PaneerTray", "Paneer_"); }, {11, 9}, 2},
        // Shell +1, filling +1 when taken and +1 on the grill, -1 when it merges: 2, the two
        // entries the customer takes off again.
        Dish{"Tako",
             15,
             13,
             [](Kitchen& k) {
               k.h.drag("TakoShellTray", "serverPlate_1");
               k.h.drag("TakoStuffTray", "Grill_1");
               k.seconds(3.2f);
               k.serveFromGrill("TakoStuff_");
             },
             {12, 13},
             2}),
    [](const ::testing::TestParamInfo<Dish>& i) { return std::string(i.param.name); });

TEST(Kitchen, BurgerStockIsChargedOncePerUsedIngredient) {
  Kitchen k(2, {1});
  auto* buns = k.comp<IngredientsController>("IngredientBottomBun");
  auto* patties = k.comp<IngredientsController>("IngredientVegPatty");
  int bunsBefore = buns->availableItemsCount, pattiesBefore = patties->availableItemsCount;
  k.h.drag("IngredientBottomBun", "serverPlate_1");
  // The same ingredient twice on one plate: the second is thrown away and costs nothing.
  k.h.drag("IngredientBottomBun", "serverPlate_1");
  k.seconds(1.1f);
  k.dragOut("IngredientBottomBun", Vec3{4, 3.5f, 0});  // dropped far from any plate
  k.h.drag("IngredientVegPatty", "Grill_1");
  EXPECT_EQ(buns->availableItemsCount, bunsBefore - 1);
  EXPECT_EQ(patties->availableItemsCount, pattiesBefore - 1);
  EXPECT_EQ(ids(k.plate()), (std::vector<int>{1}));
  EXPECT_EQ(MainGameController::ingredientsUnused, 2);
  int looseBuns = 0;
  for (GameObject* g : k.h.findAllPrefix("BottomBun")) looseBuns += g->name() == "BottomBun";
  EXPECT_EQ(looseBuns, 1);
}

TEST(Kitchen, CookedIngredientNotInTheDishGoesBackToItsGrill) {
  Kitchen k(2, {1});
  k.h.drag("IngredientBottomBun", "serverPlate_1");
  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(3.2f);
  k.plate().itemToMake = "hotdog";  // a plate started as a hot dog refuses a patty
  k.serveFromGrill("VegPatty_");
  GameObject* patty = k.newest("VegPatty_");
  ASSERT_NE(patty, nullptr);
  EXPECT_EQ(patty->transform().parentObject(), k.obj("Grill_1"));
  EXPECT_EQ(patty->tag(), "ingredient");
  EXPECT_EQ(ids(k.plate()), (std::vector<int>{1}));
}

// ---------------------------------------------------------------------------- reach

// Raw on a grill needs strictly less than 2 units; cooked onto a plate at most 2.
TEST(Kitchen, RawDropAtExactlyTwoUnitsIsLost) {
  Kitchen k(6, {12});
  k.h.press("ChickenLegTray");
  k.h.step();
  k.h.move(Vec3{-4, 0.5f, 0});
  k.h.step(3);
  GameObject* leg = k.newest("Chicken_");
  ASSERT_NE(leg, nullptr);
  // Grill 1 lies in [-8, -4) in x, so adding 2 there is exact: the distance is exactly 2.
  Vec3 g = k.obj("Grill_1")->transform().position();
  leg->transform().setPosition({g.x + 2, g.y, g.z});
  engine::Ref<GameObject> ref(leg);
  k.h.release();
  k.h.step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(k.grill().isEmpty);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

TEST(Kitchen, CookedServeAtExactlyTwoUnitsIsTaken) {
  Kitchen k(6, {12});
  k.h.drag("ChickenLegTray", "Grill_1");
  k.h.drag("SpiceJar", "Grill_1");
  k.seconds(3.2f);
  GameObject* leg = k.newest("Chicken_");
  ASSERT_NE(leg, nullptr);
  k.h.press(leg->name());
  k.h.step();
  k.h.move(Vec3{7, -3, 0});
  k.h.step(2);
  // The piece is carried at the pointer's (x - 0.5, y + 0.5, -1): x lies in [4, 8), so the
  // plate put 2 to its left is exactly 2 away.
  Vec3 p = leg->transform().position();
  ASSERT_GE(p.x, 4);
  ASSERT_LT(p.x - 2, 8);
  k.obj("serverPlate_1")->transform().setPosition({p.x - 2, p.y, p.z});
  k.h.release();
  k.h.step();
  EXPECT_EQ(ids(k.plate()), (std::vector<int>{10, 9}));
  EXPECT_EQ(leg->tag(), "deliveryQueueItem");
}

// ---------------------------------------------------------------------------- burning

struct BurnCase {
  const char* name;
  std::function<GameObject*(Kitchen&)> cook;  // puts a piece on grill 1 and returns when cooked
  float burnAfter;                            // seconds after cooking
  friend void PrintTo(const BurnCase& c, std::ostream* os) { *os << c.name; }
};

GameObject* cookLeg(Kitchen& k) {
  k.h.drag("ChickenLegTray", "Grill_1");
  k.h.drag("SpiceJar", "Grill_1");
  k.seconds(3.05f);
  return k.newest("Chicken_");
}

GameObject* cookPatty(Kitchen& k) {
  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(3.05f);
  return k.newest("VegPatty_");
}

class BurnTest : public ::testing::TestWithParam<BurnCase> {};

TEST_P(BurnTest, BurnsAfterItsTimeUntouched) {
  Kitchen k(6, {1, 12});
  GameObject* piece = GetParam().cook(k);
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(piece->tag(), "ingredient");
  k.seconds(GetParam().burnAfter - 0.2f);
  EXPECT_EQ(piece->tag(), "ingredient");
  k.seconds(0.4f);
  EXPECT_EQ(piece->tag(), "overburnedIngredient");
  EXPECT_TRUE(k.grill().isOverburned);
  EXPECT_FALSE(k.grill().isEmpty);
}

TEST_P(BurnTest, CarryingAnythingPausesTheBurn) {
  Kitchen k(6, {1, 12});
  GameObject* piece = GetParam().cook(k);
  ASSERT_NE(piece, nullptr);
  k.seconds(1);
  // Ten seconds with a pinch of spice in hand, then dropped nowhere.
  k.h.press("SpiceJar");
  k.seconds(10);
  k.h.dragTo(Vec3{4, 3.5f, 0}, 2);
  k.seconds(GetParam().burnAfter - 1 - 0.4f);
  EXPECT_EQ(piece->tag(), "ingredient");
  k.seconds(0.6f);
  EXPECT_EQ(piece->tag(), "overburnedIngredient");
}

INSTANTIATE_TEST_SUITE_P(Restaurant, BurnTest,
                         ::testing::Values(BurnCase{"ChickenLeg", cookLeg, 4}, BurnCase{"VegPatty", cookPatty, 5}),
                         [](const ::testing::TestParamInfo<BurnCase>& i) { return std::string(i.param.name); });

// The grill's bar says what to do: a tick while the cooked piece may be taken, then, late in the
// countdown to burning, a red bar with a warning beside it; a burnt piece has no bar.
TEST(Kitchen, TheGrillShowsReadyThenWarnsBeforeTheBurn) {
  Kitchen k(6, {1, 12});
  GameObject* bar = k.obj("Grill_1")->findChild("ProgressBar");
  ASSERT_NE(bar, nullptr);
  GameObject* ready = bar->findChild("Ready");
  GameObject* warn = bar->findChild("Warn");
  auto* fill = bar->findChild("Fill")->getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(ready && warn);
  ASSERT_GE(k.grill().progressLooks.size(), 3u);

  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(1);
  EXPECT_TRUE(bar->activeSelf()) << "cooking";
  EXPECT_FALSE(ready->activeSelf());
  EXPECT_EQ(fill->sprite, k.grill().progressLooks[0]);
  k.seconds(2.1f);
  ASSERT_NE(k.newest("VegPatty_"), nullptr);
  EXPECT_TRUE(ready->activeSelf()) << "cooked, ready to take";
  EXPECT_FALSE(warn->activeSelf());
  EXPECT_EQ(fill->sprite, k.grill().progressLooks[1]);
  k.seconds(5 * GrillController::kLateFrom);
  EXPECT_FALSE(ready->activeSelf());
  EXPECT_TRUE(warn->activeSelf()) << "about to burn";
  EXPECT_EQ(fill->sprite, k.grill().progressLooks[2]);
  k.seconds(2.5f);
  EXPECT_TRUE(k.grill().isOverburned);
  EXPECT_FALSE(bar->activeSelf());
}

TEST(Kitchen, NothingBurnsInATutorialLevel) {
  Kitchen k(5, {12});  // the chicken-leg tutorial
  k.comp<MainGameController>("GameController")->OnClickedToStart();
  k.h.step();
  GameObject* leg = cookLeg(k);
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(leg->tag(), "ingredient");
  k.seconds(20);
  EXPECT_EQ(leg->tag(), "ingredient");
  EXPECT_FALSE(k.grill().isOverburned);
}

// The veg-burger tutorial opens one dispenser at a time; each station step opens the next.
TEST(Kitchen, TutorialBurgerStepsUnlockTheNextDispenser) {
  Kitchen k(1, {1});
  k.comp<MainGameController>("GameController")->OnClickedToStart();
  k.h.step();
  k.h.drag("IngredientVegPatty", "Grill_1");  // still locked
  EXPECT_TRUE(k.h.findAllPrefix("VegPatty-RAW").empty());
  k.h.drag("IngredientBottomBun", "serverPlate_2");  // the tutorial's one plate
  EXPECT_EQ(ids(k.plate(2)), (std::vector<int>{1}));
  k.h.drag("IngredientVegPatty", "Grill_1");
  ASSERT_EQ(k.h.findAllPrefix("VegPatty-RAW").size(), 1u);
  k.seconds(3.2f);
  k.h.drag("IngredientLettuce", "serverPlate_2");  // not before the patty is on the plate
  EXPECT_EQ(ids(k.plate(2)), (std::vector<int>{1}));
  k.h.drag(k.newest("VegPatty_")->name(), "serverPlate_2");
  k.h.drag("IngredientLettuce", "serverPlate_2");
  EXPECT_EQ(ids(k.plate(2)), (std::vector<int>{1, 2, 7}));
}

TEST(Kitchen, BurnAlertShowsOncePerInstallation) {
  Kitchen k(6, {1, 12}, /*burnAlertSeen=*/false);
  GameObject* patty = cookPatty(k);
  k.seconds(5.2f);
  ASSERT_EQ(patty->tag(), "overburnedIngredient");
  BuyAlertController* alert = BuyAlertController::find();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->gameObject().activeInHierarchy());
  EXPECT_EQ(k.h.prefs().getInt("tracebinalert"), 1);
  // The bubble goes with the next tap; then the patty goes into the bin and a leg burns.
  k.h.tap(Vec3{4, 3.5f, 0});
  EXPECT_FALSE(alert->gameObject().activeInHierarchy());
  k.h.drag(patty->name(), "TrashBin");
  k.h.step();
  GameObject* leg = cookLeg(k);
  k.seconds(4.2f);
  ASSERT_EQ(leg->tag(), "overburnedIngredient");
  EXPECT_FALSE(alert->gameObject().activeInHierarchy());
}

TEST(Kitchen, BurntPieceMissingTheBinGoesBackToItsGrillStillBurnt) {
  Kitchen k(6, {12});
  GameObject* leg = cookLeg(k);
  k.seconds(4.2f);
  ASSERT_EQ(leg->tag(), "overburnedIngredient");
  int waste = MainGameController::ingredientsUnused;

  Vec3 bin = k.obj("TrashBin")->transform().position();
  k.h.press(leg->name());
  k.h.step();
  k.h.dragTo(Vec3{bin.x - 2.5f, bin.y, 0}, 6);
  EXPECT_EQ(leg->transform().parentObject(), k.obj("Grill_1"));
  EXPECT_EQ(leg->tag(), "overburnedIngredient");
  EXPECT_TRUE(k.grill().isOverburned);
  GameObject* lightObject = k.obj("Grill_1")->findChild("Light");
  ASSERT_NE(lightObject, nullptr);
  auto* light = lightObject->getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(light->sprite, k.grill().statusMat[2]);

  // A raw leg cannot go on the blocked grill.
  k.h.drag("ChickenLegTray", "Grill_1");
  EXPECT_EQ(k.h.findAllPrefix("Chicken_").size(), 1u);

  engine::Ref<GameObject> ref(leg);
  k.h.drag(leg->name(), "TrashBin");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(k.grill().isEmpty);
  EXPECT_FALSE(k.grill().isOverburned);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste);  // the leg stays counted as wasted
}

// ---------------------------------------------------------------------------- arbitration

TEST(Kitchen, SecondItemRefusedWhileOneIsInHand) {
  Kitchen k(6, {12});
  k.h.press("ChickenLegTray");
  k.h.step(3);
  ASSERT_TRUE(IngredientsController::itemIsInHand);
  // A finger sliding over the spice jar while the leg is held.
  auto& in = k.h.engine().input();
  GameObject* jar = k.obj("SpiceJar");
  engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(jar->transform().position());
  in.touchDown(0, {s.x - 30, s.y});
  k.h.step();
  in.touchMove(0, {s.x, s.y});
  k.h.step();
  in.touchUp(0, {s.x, s.y});
  k.h.step();
  EXPECT_TRUE(k.h.findAllPrefix("spice_").empty());
  EXPECT_EQ(k.h.findAllPrefix("Chicken_").size(), 1u);
}

TEST(Kitchen, PressSlidingOntoADispenserTakesAnItem) {
  Kitchen k(6, {12});
  auto& in = k.h.engine().input();
  engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(k.obj("SpiceJar")->transform().position());
  in.touchDown(0, {s.x, s.y + 80});  // empty floor above the jar
  k.h.step();
  in.touchMove(0, {s.x, s.y});
  k.h.step();
  EXPECT_EQ(k.h.findAllPrefix("spice_").size(), 1u);
}

// ---------------------------------------------------------------------------- direct delivery

TEST(Kitchen, DirectDeliveryIsTakenOnlyByACustomerWhoWantsIt) {
  Kitchen k(2, {6});  // everybody wants a cola
  CustomerController* c = k.customer();
  ASSERT_NE(c, nullptr);
  auto snack = [&](const std::string& name, int productId, Vec3 at) {
    GameObject* g = k.h.engine().activeScene()->createObject(name);
    g->setTag("sideRequest");
    g->transform().setPosition(at);
    g->addComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.2f};
    g->addComponent<SeaBeachItemMover>()->productId = productId;
    return g;
  };
  GameObject* fries = snack("Fries_1", 7, {3, -2.5f, 0});
  GameObject* cola = snack("Cola_1", 6, {4.5f, -2.5f, 0});
  k.h.step();

  k.h.drag("Fries_1", c->gameObject().name());  // refused: back to its place
  EXPECT_EQ(fries->transform().position(), (Vec3{3, -2.5f, 0}));
  EXPECT_EQ(fries->tag(), "sideRequest");
  k.dragOut("Cola_1", Vec3{6, -4, 0});  // nobody in reach: back too
  EXPECT_EQ(cola->transform().position(), (Vec3{4.5f, -2.5f, 0}));
  EXPECT_TRUE(c->correctServedProduct.empty());

  engine::Ref<GameObject> ref(cola);
  k.h.drag("Cola_1", c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{5});
  k.seconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST(Kitchen, DirectDeliveryBetweenTwoCustomersGoesToTheLaterOne) {
  Kitchen k(2, {6});
  auto* level = k.comp<MainGameController>("GameController");
  ASSERT_TRUE(k.h.stepUntil([&] { return level->activeCustomers.size() >= 2; }, 60 * kFps));
  std::vector<CustomerController*> order;  // the scene's customer list
  for (GameObject* g : engine::findAllWithTag("customer")) order.push_back(g->getComponent<CustomerController>());
  ASSERT_GE(order.size(), 2u);
  CustomerController* first = order[0];
  CustomerController* later = order[1];
  // Seat them side by side so one release is in reach of both.
  Vec3 a = first->transform().position();
  first->transform().setPosition({-1, a.y, a.z});
  later->transform().setPosition({1, a.y, a.z});
  GameObject* g = k.h.engine().activeScene()->createObject("Cola_1");
  g->setTag("sideRequest");
  g->transform().setPosition({3, -2.5f, 0});
  g->addComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.2f};
  g->addComponent<SeaBeachItemMover>()->productId = 6;
  k.h.step();
  k.dragOut("Cola_1", Vec3{0.5f, a.y - 0.5f, 0});  // carried at (x - 0.5, y + 0.5)
  EXPECT_TRUE(first->correctServedProduct.empty());
  EXPECT_EQ(later->correctServedProduct, std::vector<int>{5});
}

// ---------------------------------------------------------------------------- spice

TEST(Kitchen, LegWaitsRawUntilSpicedThenCooksInThreeSeconds) {
  Kitchen k(6, {12});
  k.h.drag("ChickenLegTray", "Grill_1");
  GameObject* leg = k.newest("Chicken_");
  ASSERT_NE(leg, nullptr);
  k.seconds(60);
  EXPECT_EQ(leg->tag(), "ChickenLeg");
  EXPECT_FALSE(leg->getComponent<ChickenLegMover>()->isProcessed);
  EXPECT_TRUE(k.grill().isOn);
  k.h.drag("SpiceJar", "Grill_1");
  k.seconds(2.8f);
  EXPECT_EQ(leg->tag(), "ChickenLeg");
  k.seconds(0.4f);
  EXPECT_EQ(leg->tag(), "ingredient");
  EXPECT_TRUE(k.h.findAllPrefix("spice_").empty());  // the spice went with the cooking
}

TEST(Kitchen, SpiceThatFindsNoRawPieceIsLost) {
  Kitchen k(6, {12});
  k.h.drag("SpiceJar", "Grill_1");  // empty grill
  k.h.step();
  EXPECT_TRUE(k.h.findAllPrefix("spice_").empty());

  k.h.drag("ChickenLegTray", "Grill_1");
  k.h.drag("SpiceJar", "Grill_1");
  k.h.drag("SpiceJar", "Grill_1");  // a second pinch on the same leg
  k.h.step();
  EXPECT_EQ(k.h.findAllPrefix("spice_").size(), 1u);
  EXPECT_EQ(k.newest("Chicken_")->getComponent<ChickenLegMover>()->spice.get(), k.newest("spice_"));
}

// ---------------------------------------------------------------------------- taco

TEST(Kitchen, TacoShellNeedsAnEmptyPlateAndFillingNeedsALoneShell) {
  Kitchen k(15, {13, 1});
  auto* tray = k.comp<TakoShellController>("TakoShellTray");
  int stock = tray->availableItemsCount;
  k.h.drag("IngredientBottomBun", "serverPlate_1");
  k.h.drag("TakoShellTray", "serverPlate_1");  // onto a burger: lost, uncharged
  EXPECT_EQ(tray->availableItemsCount, stock);
  EXPECT_EQ(ids(k.plate(1)), (std::vector<int>{1}));
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);

  k.h.drag("TakoShellTray", "serverPlate_2");
  EXPECT_EQ(tray->availableItemsCount, stock - 1);
  k.h.drag("TakoStuffTray", "Grill_1");
  k.seconds(3.2f);
  GameObject* filling = k.newest("TakoStuff_");
  k.h.drag(filling->name(), "serverPlate_1");  // the burger plate refuses it
  EXPECT_EQ(filling->transform().parentObject(), k.obj("Grill_1"));
  k.h.drag(filling->name(), "serverPlate_2");
  EXPECT_EQ(ids(k.plate(2)), (std::vector<int>{12, 13}));

  // A second filling over the finished taco goes back to its grill.
  k.h.drag("TakoStuffTray", "Grill_1");
  k.seconds(3.2f);
  GameObject* second = k.newest("TakoStuff_");
  k.h.drag(second->name(), "serverPlate_2");
  EXPECT_EQ(second->transform().parentObject(), k.obj("Grill_1"));
  EXPECT_EQ(ids(k.plate(2)), (std::vector<int>{12, 13}));
}

TEST(Kitchen, EmptyShellTrayOpensThePurchasePanelAndShowsTheBoughtStock) {
  Kitchen k(15, {13});
  k.h.prefs().setFloat("gameCoin", 30);
  auto* tray = k.comp<TakoShellController>("TakoShellTray");
  // Use up the tray: three shells onto the three plates, the rest dropped on plate 1.
  tray->availableItemsCount = 3;
  for (int n = 1; n <= 3; ++n) k.h.drag("TakoShellTray", "serverPlate_" + std::to_string(n));
  ASSERT_EQ(tray->availableItemsCount, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(tray->gameObject().child(i)->activeSelf());

  k.h.tap("TakoShellTray");
  EXPECT_EQ(k.h.findAllPrefix("TakoShell_").size(), 3u);  // only the three on the plates
  GameObject* panel = k.obj("IngredientPurchasePanel");
  ASSERT_TRUE(panel->activeInHierarchy());
  k.h.clickButton("Buy");
  k.h.clickButton("Buy");
  EXPECT_EQ(tray->availableItemsCount, 2);
  EXPECT_TRUE(tray->gameObject().child(0)->activeSelf());
  EXPECT_TRUE(tray->gameObject().child(1)->activeSelf());
  EXPECT_FALSE(tray->gameObject().child(2)->activeSelf());
}

// ---------------------------------------------------------------------------- power-ups

TEST(Kitchen, CandiesRefillPatienceAndMoreAreBoughtOnlyWithHundredCoinsEarned) {
  Kitchen k(6, {1});
  CustomerController* c = k.customer();
  ASSERT_NE(c, nullptr);
  // Dropped far from every customer: lost, but not counted.
  k.dragOut("CandyJar", Vec3{4, -3, 0}, 4);
  EXPECT_EQ(CandyController::availableCandy, 5);
  k.seconds(0.3f);  // the station's pause between two candies
  for (int i = 0; i < 5; ++i) {
    c->currentCustomerPatience = 3;
    k.h.drag("CandyJar", c->gameObject().name(), 6);
    k.seconds(0.3f);
    EXPECT_GT(c->currentCustomerPatience, 20) << "candy " << i;
  }
  EXPECT_EQ(CandyController::availableCandy, 0);
  k.h.step();
  GameObject* buy = k.obj("BuyMoreCandy");
  ASSERT_TRUE(buy->activeSelf());
  k.h.tap("CandyJar");
  EXPECT_TRUE(k.h.findAllPrefix("DeliveryCandy").empty());

  MainGameController::totalMoneyMade = 99;
  k.h.tap("BuyMoreCandy");
  EXPECT_EQ(CandyController::availableCandy, 0);
  MainGameController::totalMoneyMade = 130;
  k.h.tap("BuyMoreCandy");
  EXPECT_EQ(CandyController::availableCandy, 5);
  EXPECT_FLOAT_EQ(MainGameController::totalMoneyMade, 30);
  k.h.step();
  EXPECT_FALSE(buy->activeSelf());
}

TEST(Kitchen, AutoServeServesTheLeastPatient) {
  Kitchen k(6, {1});
  auto* level = k.comp<MainGameController>("GameController");
  ASSERT_TRUE(k.h.stepUntil([&] { return level->activeCustomers.size() >= 3; }, 60 * kFps));
  std::vector<CustomerController*> three;
  for (auto& r : level->activeCustomers) three.push_back(r.get());
  three.resize(3);
  three[0]->currentCustomerPatience = 12;
  three[1]->currentCustomerPatience = 4;
  three[2]->currentCustomerPatience = 7;
  k.h.tap("AutoServe");
  k.seconds(1);
  EXPECT_TRUE(three[0]->correctServedProduct.empty());
  EXPECT_EQ(three[1]->correctServedProduct, std::vector<int>{0});
  EXPECT_EQ(three[2]->correctServedProduct, std::vector<int>{0});

  // Reloading: a second tap does nothing until the cover is gone.
  auto* button = k.comp<AutoServeController>("AutoServe");
  EXPECT_FALSE(button->isReady);
  k.seconds(button->reLoadTime + 0.2f);
  EXPECT_TRUE(button->isReady);
}

}  // namespace
