// The home kitchen played like a player: taps and drags on the real scene "ThemeHome".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/camera.h"
#include "engine/i18n.h"
#include "engine/input.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "home_fixture.h"
#include "levelplay/auto_serve_controller.h"
#include "levelplay/candy_controller.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/bread_mover.h"
#include "stations/coffee_maker_controller.h"
#include "stations/dosa_controller.h"
#include "stations/dosa_ingredients.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/macroni_controller.h"
#include "stations/macroni_cooker_controller.h"
#include "stations/pizza_controller.h"
#include "stations/pizza_ingredient_controller.h"
#include "stations/pizza_machine_controller.h"
#include "stations/pizza_mover.h"
#include "stations/shakshuka_mover.h"
#include "stations/squid_mover.h"
#include "stations/stocked_dispenser.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using home::Home;
using home::ids;

// ---------------------------------------------------------------------------- whole dishes

struct Dish {
  const char* name;
  int level;
  int product;                             // product ID ordered
  std::function<GameObject*(Home&)> make;  // returns what goes to the customer
  std::vector<int> onPlate;                // empty: handed straight to the customer
  int wasteBeforeServing;
  friend void PrintTo(const Dish& d, std::ostream* os) { *os << d.name; }
};

class HomeDishTest : public ::testing::TestWithParam<Dish> {};

TEST_P(HomeDishTest, MadeAndServedToTheCustomerWhoOrderedIt) {
  const Dish& d = GetParam();
  Home k(d.level, {d.product});
  CustomerController* customer = k.customer();
  ASSERT_NE(customer, nullptr);
  ASSERT_EQ(customer->customerNeeds, std::vector<int>{d.product - 1});

  GameObject* dish = d.make(k);
  ASSERT_NE(dish, nullptr);
  if (!d.onPlate.empty()) {
    EXPECT_EQ(ids(k.plate()), d.onPlate);
    EXPECT_EQ(k.plate().itemOnPlate, 1);
  }
  EXPECT_EQ(MainGameController::ingredientsUnused, d.wasteBeforeServing);

  k.h.drag(dish->name(), customer->gameObject().name());
  k.h.step();
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{d.product - 1});
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  EXPECT_TRUE(k.plate().deliveredProduct.empty());
}

INSTANTIATE_TEST_SUITE_P(Home, HomeDishTest,
                         ::testing::Values(Dish{"BreadToast", 2, 1, [](Home& k) { return k.toast(); }, {6}, 1},
                                           Dish{"Macaroni", 4, 2, [](Home& k) { return k.macaroni(); }, {}, 1},
                                           Dish{"Pizza", 6, 3, [](Home& k) { return k.pizza(); }, {2, 3, 4, 5}, 4},
                                           Dish{"Dosa", 9, 4, [](Home& k) { return k.dosa(); }, {7}, 1},
                                           Dish{"Shakshuka", 15, 5, [](Home& k) { return k.shakshuka(); }, {8, 9}, 2},
                                           Dish{"Squid", 19, 6, [](Home& k) { return k.squid(); }, {10}, 1}),
                         [](const ::testing::TestParamInfo<Dish>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------- pizza

// A topped pizza on a plate: its base and three toppings.
GameObject* toppedPizza(Home& k, const std::string& plate) {
  k.h.drag("PizzaBoardPress", plate);
  GameObject* base = k.newest("Pizza_");
  if (!base) return nullptr;
  for (const char* bowl : {"ToppingCheeseBowlPress", "ToppingPepperBowlPress", "ToppingMushroomBowlPress"})
    k.h.drag(bowl, base->name());
  k.h.step();
  return base;
}

TEST(HomePizza, WithBothOvenSlotsTakenATopdPizzaGoesBackToItsPlate) {
  Home k(12, {3});
  auto* oven = k.comp<PizzaMachineController>("PizzaOven");
  GameObject* first = toppedPizza(k, "plate_1");
  GameObject* second = toppedPizza(k, "plate_2");
  GameObject* third = toppedPizza(k, "plate_3");
  ASSERT_TRUE(first && second && third);
  k.h.drag(first->name(), "PizzaOven");
  k.h.drag(second->name(), "PizzaOven");
  EXPECT_EQ(oven->emptyPos, (std::vector<bool>{false, false}));
  // Each plate is free again as soon as its pizza is in the oven.
  EXPECT_TRUE(k.plate(1).deliveredProduct.empty());
  EXPECT_TRUE(k.plate(2).deliveredProduct.empty());
  for (auto& door : oven->doorList) EXPECT_EQ(door->getComponent<engine::SpriteRenderer>()->sprite, oven->doorClose);

  k.h.drag(third->name(), "PizzaOven");
  auto* third_ = third->getComponent<PizzaMover>();
  EXPECT_EQ(third->transform().parentObject(), k.obj("plate_3"));
  EXPECT_TRUE(third_->readyToMoveToMachine);
  EXPECT_FALSE(third_->isProcessing);
  EXPECT_EQ(ids(k.plate(3)), (std::vector<int>{2})) << "the plate stays held";

  // A baked pizza served frees its slot; the third goes in then.
  k.seconds(5.2f);
  ASSERT_TRUE(first->getComponent<PizzaMover>()->isProcessed);
  EXPECT_EQ(first->tag(), "ingredient");
  k.h.drag(first->name(), "plate_1");
  EXPECT_EQ(ids(k.plate(1)), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(oven->emptyPos, (std::vector<bool>{true, false}));
  k.h.drag(third->name(), "PizzaOven");
  EXPECT_TRUE(third_->isProcessing);
  EXPECT_EQ(third->transform().parentObject(), k.obj("Slot_0"));
}

TEST(HomePizza, ToppingsNeedABaseAndEachCountsOnce) {
  Home k(6, {3});
  auto* cheese = k.comp<PizzaIngredientController>("ToppingCheeseBowlPress");
  int stock = cheese->availableItemsCount;
  // A topping dropped on a plate with no base is lost, and costs no stock and no waste.
  k.h.drag("ToppingCheeseBowlPress", "plate_1");
  k.seconds(0.3f);
  EXPECT_TRUE(k.h.findAllPrefix("Pizza_Ingred_").empty());
  EXPECT_EQ(cheese->availableItemsCount, stock);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);

  k.h.drag("PizzaBoardPress", "plate_1");
  GameObject* base = k.newest("Pizza_");
  ASSERT_NE(base, nullptr);
  auto* pizza = base->getComponent<PizzaMover>();
  k.h.drag("ToppingCheeseBowlPress", base->name());
  k.h.drag("ToppingCheeseBowlPress", base->name());  // the same topping again
  k.h.drag("ToppingPepperBowlPress", base->name());
  k.seconds(0.3f);
  EXPECT_EQ(pizza->ingredientIds, (std::vector<int>{1, 2}));
  EXPECT_EQ(cheese->availableItemsCount, stock - 1);
  EXPECT_FALSE(pizza->readyToMoveToMachine) << "two toppings make no pizza";
  EXPECT_EQ(MainGameController::ingredientsUnused, 3);  // the base and two toppings

  k.h.drag("ToppingMushroomBowlPress", base->name());
  k.h.step();
  EXPECT_TRUE(pizza->readyToMoveToMachine);
  EXPECT_EQ(base->childCount(), 0) << "the toppings become the topped pizza's picture";
  EXPECT_EQ(base->getComponent<engine::SpriteRenderer>()->sprite, pizza->AfterPizzaSprite[0]);

  // A second base on a plate that holds one is lost: its waste undone, no stock.
  auto* board = k.comp<PizzaController>("PizzaBoardPress");
  int bases = board->availableItemsCount;
  k.h.drag("PizzaBoardPress", "plate_1");
  k.seconds(0.3f);
  EXPECT_EQ(k.h.findAllPrefix("Pizza_").size(), 1u);
  EXPECT_EQ(board->availableItemsCount, bases);
  EXPECT_EQ(MainGameController::ingredientsUnused, 4);
}

// ---------------------------------------------------------------------------- macaroni

TEST(HomeMacaroni, TheLidFollowsAPortionAndTheCookerTakesItsTime) {
  Home k(4, {2});
  auto* cooker = k.comp<MacroniCookerController>("MaroniCooker");
  GameObject* lid = k.obj("HomeKitchen/MaroniCooker/Body/Lid");
  GameObject* button = k.obj("HomeKitchen/MaroniCooker/Body/Button");
  auto sprite = [](GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->sprite; };
  ASSERT_TRUE(lid->activeInHierarchy()) << "the jar shows the cooker";

  Vec3 at = k.h.worldPos("MaroniCooker");
  k.h.press("MacaroniJarPress");
  k.h.step();
  k.h.move(Vec3{at.x + 0.8f, at.y - 0.8f, 0});  // the portion, carried up-left of the finger, over the cooker
  k.h.step(3);
  EXPECT_EQ(sprite(lid), cooker->capOpen);
  k.h.move(Vec3{at.x + 4, at.y + 1, 0});
  k.h.step(3);
  EXPECT_EQ(sprite(lid), cooker->capClose);
  k.h.dragTo(Vec3{at.x + 0.8f, at.y - 0.8f, 0}, 4);
  k.h.step();

  EXPECT_TRUE(cooker->isOn);
  EXPECT_FALSE(cooker->isEmpty);
  EXPECT_EQ(sprite(lid), cooker->capProcessing);
  EXPECT_EQ(sprite(button), cooker->redButton);
  k.seconds(4.8f);
  EXPECT_TRUE(k.h.findAllPrefix("MacroniToServe_").empty());
  k.seconds(0.6f);  // cooked at 5 s, the serving out 0.3 s later
  ASSERT_EQ(k.h.findAllPrefix("MacroniToServe_").size(), 1u);
  EXPECT_EQ(k.newest("MacroniToServe_")->transform().position().x, at.x + cooker->emptyPositions[0].x);
  EXPECT_EQ(sprite(lid), cooker->capOpen);
  EXPECT_FALSE(cooker->isEmpty);
  k.seconds(0.4f);
  EXPECT_TRUE(cooker->isEmpty);
  EXPECT_EQ(sprite(lid), cooker->capClose);
  EXPECT_EQ(sprite(button), cooker->greenButton);
}

TEST(HomeMacaroni, WithEveryServingPlaceFullAPortionIsLost) {
  Home k(4, {2});
  auto* cooker = k.comp<MacroniCookerController>("MaroniCooker");
  auto* jar = k.comp<MacroniController>("MacaroniJarPress");
  for (int i = 0; i < 2; ++i) {
    k.h.drag("MacaroniJarPress", "MaroniCooker");
    k.seconds(6);
  }
  ASSERT_EQ(k.h.findAllPrefix("MacroniToServe_").size(), 2u);
  ASSERT_EQ(cooker->firstEmpty(), -1);
  int stock = jar->availableItemsCount, waste = MainGameController::ingredientsUnused;
  k.h.drag("MacaroniJarPress", "MaroniCooker");
  k.h.step();
  EXPECT_TRUE(k.h.findAllPrefix("Macroni_").empty());
  EXPECT_TRUE(cooker->isEmpty);
  EXPECT_EQ(jar->availableItemsCount, stock);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste);
  EXPECT_EQ(k.obj("HomeKitchen/MaroniCooker/Body/Lid")->getComponent<engine::SpriteRenderer>()->sprite,
            cooker->capClose);
}

TEST(HomeMacaroni, AnEmptyJarSaysSoOncePerLevel) {
  Home k(4, {2});
  k.h.prefs().setString("currentlanguage", "de");
  auto* jar = k.comp<MacroniController>("MacaroniJarPress");
  BuyAlertController* alert = BuyAlertController::find();
  ASSERT_NE(alert, nullptr);
  jar->availableItemsCount = 1;
  k.h.drag("MacaroniJarPress", "MaroniCooker");
  k.h.step();
  ASSERT_EQ(jar->availableItemsCount, 0);
  EXPECT_TRUE(alert->gameObject().activeInHierarchy());
  EXPECT_EQ(alert->massege->text, engine::Loc::get("GameScene.BuyAlert"));
  EXPECT_NE(alert->massege->text.find("Ausverkauft"), std::string::npos);
  k.h.tap(Vec3{4, 3.5f, 0});
  EXPECT_FALSE(alert->gameObject().activeInHierarchy());
  // Refilled and empty again: no second bubble in this level.
  jar->addStock(1);
  k.seconds(6);
  k.h.drag("MacaroniJarPress", "MaroniCooker");
  k.seconds(0.5f);
  ASSERT_EQ(jar->availableItemsCount, 0);
  EXPECT_FALSE(alert->gameObject().activeInHierarchy());
}

// ---------------------------------------------------------------------------- the kitchen pan

TEST(HomePan, ASquidFriesForThePansTimeAndNeverBurns) {
  Home k(19, {6});
  auto* pan = k.comp<KitchenPanController>("Pan_1");
  k.h.drag("SquidTrayPress", "Pan_1");
  GameObject* squid = k.newest("Squid_");
  ASSERT_NE(squid, nullptr);
  EXPECT_EQ(squid->tag(), "Squid");
  EXPECT_FALSE(pan->isEmpty);
  EXPECT_TRUE(k.obj("HomeKitchen/Pans/Pan_1/Fire")->activeSelf());
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);
  k.seconds(2.8f);
  EXPECT_EQ(squid->tag(), "Squid");
  k.seconds(0.4f);
  EXPECT_EQ(squid->tag(), "ingredient");
  EXPECT_FALSE(k.obj("HomeKitchen/Pans/Pan_1/Fire")->activeSelf());
  k.seconds(30);
  EXPECT_EQ(squid->tag(), "ingredient");
  EXPECT_FALSE(pan->isOverburned);
  // With every pan busy a squid is lost, and never counted.
  k.h.drag("SquidTrayPress", "Pan_2");
  k.h.drag("SquidTrayPress", "Pan_3");
  ASSERT_EQ(k.h.findAllPrefix("Squid_").size(), 3u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 3);
  k.h.drag("SquidTrayPress", "Pan_1");
  EXPECT_EQ(k.h.findAllPrefix("Squid_").size(), 3u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 3);
}

TEST(HomePan, ADosaTakesOneFillingAndIsReadyWhenWarm) {
  Home k(9, {4});
  GameObject* dosa = k.layDosa("Pan_2");
  ASSERT_NE(dosa, nullptr);
  auto* dc = dosa->getComponent<DosaController>();
  // Passing the spoon over the same pan again lays nothing.
  k.h.drag("DosaSpoon", "Pan_2");
  EXPECT_EQ(k.h.findAllPrefix("Dosa_").size(), 1u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);

  auto* bowl = k.comp<DosaIngredients>("FillingBowlPress");
  int stock = bowl->availableItemsCount;
  // A filling let go exactly a unit from the dosa is lost (strictly less is needed).
  k.h.press("FillingBowlPress");
  k.h.step();
  k.h.move(Vec3{0, 3, 0});
  k.h.step(2);
  GameObject* filling = k.newest("DosaFilling_");
  ASSERT_NE(filling, nullptr);
  Vec3 d = dosa->transform().position();
  // Pan_2's dosa lies at x in [2, 4): one unit to its left is exact.
  ASSERT_GE(d.x - 1, 2.0f);
  filling->transform().setPosition({d.x - 1, d.y, d.z});
  k.h.release();
  k.h.step();
  EXPECT_EQ(dosa->childCount(), 0);
  k.seconds(0.4f);
  EXPECT_TRUE(k.h.findAllPrefix("DosaFilling_").empty());

  k.h.drag("FillingBowlPress", dosa->name());
  k.h.drag("FillingBowlPress", dosa->name());  // a second filling
  k.seconds(0.4f);
  EXPECT_EQ(dosa->childCount(), 1);
  EXPECT_EQ(bowl->availableItemsCount, stock - 1);
  EXPECT_EQ(dc->factoryID, 7);

  // Not before it is warm: laid about a second ago, it warms for five.
  k.seconds(3);
  k.h.drag(dosa->name(), "plate_1");
  EXPECT_TRUE(k.plate(1).deliveredProduct.empty());
  k.seconds(1.5f);
  k.h.drag(dosa->name(), "plate_1");
  EXPECT_EQ(ids(k.plate(1)), (std::vector<int>{7}));
  // Served, it frees its pan for the next sweep.
  EXPECT_TRUE(k.comp<KitchenPanController>("Pan_2")->isEmpty);
  k.h.drag("DosaSpoon", "Pan_2");
  EXPECT_EQ(k.h.findAllPrefix("Dosa_").size(), 2u);
}

TEST(HomePan, AShakshukaWaitsForItsEgg) {
  Home k(15, {5});
  k.h.drag("ShakshukaPotPress", "Pan_1");
  GameObject* base = k.newest("ShakShuka_");
  ASSERT_NE(base, nullptr);
  auto* dish = base->getComponent<ShakshukaMover>();
  EXPECT_EQ(base->tag(), "shakshuka");
  EXPECT_EQ(MainGameController::ingredientsUnused, 2);
  // Without an egg it never sets, and keeps its pan.
  k.seconds(10);
  EXPECT_FALSE(dish->isProcessed);
  EXPECT_FALSE(k.comp<KitchenPanController>("Pan_1")->isEmpty);
  EXPECT_TRUE(k.obj("HomeKitchen/Pans/Pan_1/Fire")->activeSelf());
  // An egg let go a unit away is lost.
  k.dragLanding("EggBoxPress", base->name(), {-0.8f + 1.0f, 0.8f, 0});
  k.seconds(0.3f);
  EXPECT_TRUE(k.h.findAllPrefix("Egg_").empty());
  EXPECT_FALSE(dish->eggMixed);

  k.dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
  EXPECT_TRUE(dish->eggMixed);
  ASSERT_EQ(base->childCount(), 1);
  // A second egg on a base that has one is lost.
  k.dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
  k.seconds(0.3f);
  EXPECT_EQ(k.h.findAllPrefix("Egg_").size(), 1u);
  k.seconds(2.4f);
  EXPECT_FALSE(dish->isProcessed);
  k.seconds(0.4f);
  EXPECT_TRUE(dish->isProcessed);
  EXPECT_EQ(base->tag(), "ingredient");
  EXPECT_EQ(base->getComponent<engine::SpriteRenderer>()->sprite, dish->stateSprite[2]);
  EXPECT_FALSE(k.obj("HomeKitchen/Pans/Pan_1/Fire")->activeSelf());
  EXPECT_EQ(MainGameController::ingredientsUnused, 2) << "the egg costs nothing";
}

// ---------------------------------------------------------------------------- one thing in hand

// A finger on a phone: the pointer follows it, and while it moves every press test looks under
// it. The harness moves the mouse and the first touch together.
struct Finger {
  Home& k;
  engine::Vec2 screen(Vec3 world) const {
    Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  void down(const std::string& object) {
    Vec3 at = k.h.worldPos(object);
    k.h.press(object);
    k.h.engine().input().touchDown(0, screen(at));
    k.h.step();
  }
  void slideTo(Vec3 world, int frames = 8) {
    Vec3 from = engine::Camera::main()->screenToWorldPoint(engine::Input::mousePosition());
    for (int i = 1; i <= frames; ++i) {
      Vec3 p = from + (world - from) * (static_cast<float>(i) / static_cast<float>(frames));
      k.h.move(p);
      k.h.engine().input().touchMove(0, screen(p));
      k.h.step();
    }
  }
  void up() {
    Vec3 p = engine::Input::mousePosition();
    k.h.engine().input().touchUp(0, {p.x, p.y});
    k.h.release();
    k.h.step(2);
  }
};

// The baked pizza, the cooked squid and the done shakshuka are picked up only while nothing is
// in hand: a finger carrying a pizza base across them takes none of them along.
TEST(HomeKitchen, AFingerCarryingSomethingPicksUpNothingElse) {
  Home k(19, {3, 5, 6});
  GameObject* pizza = toppedPizza(k, "plate_1");
  ASSERT_NE(pizza, nullptr);
  k.h.drag(pizza->name(), "PizzaOven");
  k.h.drag("SquidTrayPress", "Pan_1");
  GameObject* base = k.shakshukaOnPan("Pan_2");
  k.seconds(5.2f);
  GameObject* squid = k.newest("Squid_");
  ASSERT_TRUE(squid && base);
  ASSERT_EQ(squid->tag(), "ingredient");
  ASSERT_EQ(base->tag(), "ingredient");
  ASSERT_EQ(pizza->tag(), "ingredient");
  std::vector<std::pair<GameObject*, Vec3>> cooked = {{pizza, pizza->transform().position()},
                                                      {squid, squid->transform().position()},
                                                      {base, base->transform().position()}};

  Finger f{k};
  f.down("PizzaBoardPress");
  for (auto& [dish, place] : cooked) {
    f.slideTo(dish->transform().position());
    f.slideTo(k.h.worldPos("plate_2"), 4);
    EXPECT_LT(Vec3::distance(dish->transform().position(), place), 0.01f) << dish->name() << " was taken along";
  }
  f.up();
  for (auto& [dish, place] : cooked) {
    EXPECT_EQ(dish->tag(), "ingredient") << dish->name();
    EXPECT_LT(Vec3::distance(dish->transform().position(), place), 0.01f) << dish->name();
  }
  EXPECT_EQ(ids(k.plate(2)), (std::vector<int>{2})) << "only the base the finger carried";

  // With nothing in hand, the same finger takes the squid.
  f.down(squid->name());
  f.slideTo(k.h.worldPos("plate_3"));
  f.up();
  EXPECT_EQ(ids(k.plate(3)), (std::vector<int>{10}));
}

// ---------------------------------------------------------------------------- the kitchen by level

// Every level shows the stations its orders need, and no other. The toaster, the oven and the
// pans stand by what they serve; the cooker's body and the batter bowl come with the jar and the
// filling bowl the ingredient manager sets out.
TEST(HomeKitchen, EachLevelShowsTheStationsItsOrdersNeed) {
  for (int level : {1, 3, 12, 19, 30}) {
    SCOPED_TRACE("level " + std::to_string(level));
    game::Harness run;
    run.setLevel(3, level);
    const std::vector<int>& orders = *Globals::currentOrderList();
    auto ordered = [&](int product) { return std::find(orders.begin(), orders.end(), product) != orders.end(); };
    run.load("ThemeHome");
    run.step();
    auto shown = [&](const std::string& path) {
      GameObject* g = run.find(path);
      return g && g->activeInHierarchy();
    };
    EXPECT_EQ(shown("ToastMachine"), ordered(1));
    EXPECT_EQ(shown("BreadBag"), ordered(1));
    EXPECT_EQ(shown("HomeKitchen/MaroniCooker/Body"), ordered(2));
    EXPECT_EQ(shown("MacaroniJar"), ordered(2));
    EXPECT_EQ(shown("PizzaOven"), ordered(3));
    EXPECT_EQ(shown("PizzaBoard"), ordered(3));
    EXPECT_EQ(shown("HomeKitchen/DosaLiquid/Bowl"), ordered(4));
    EXPECT_EQ(shown("FillingBowl"), ordered(4));
    EXPECT_EQ(shown("ShakshukaPot"), ordered(5));
    EXPECT_EQ(shown("SquidTray"), ordered(6));
    EXPECT_EQ(shown("Pans"), ordered(4) || ordered(5) || ordered(6));
  }
}

// Each of the home kitchen's stocked dispensers, empty, opens the purchase panel; a bunch of five
// refills it under its own purchase name and costs five prices.
TEST(HomeKitchen, AnEmptyDispenserIsRefilledThroughThePurchasePanel) {
  struct Case {
    int level, product;
    const char* press;
    const char* purchaseName;
  } cases[] = {{2, 1, "BreadBagPress", "breadtoast"},
               {4, 2, "MacaroniJarPress", "macroni"},
               {6, 3, "PizzaBoardPress", "pizzabread"},
               {6, 3, "ToppingPepperBowlPress", "pizzaingredient"},
               {9, 4, "FillingBowlPress", "dosaingredients"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    Home k(c.level, {c.product});
    k.h.prefs().setFloat("gameCoin", 100);
    auto* d = k.comp<StockedDispenser>(c.press);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->purchaseName(), c.purchaseName);
    d->availableItemsCount = 0;
    d->RefreshIngredients();
    if (GameObject* alert = BuyAlertController::find() ? &BuyAlertController::find()->gameObject() : nullptr)
      alert->setActive(false);
    k.h.tap(c.press);
    GameObject* panel = k.obj("HomePlates/IngredientPurchasePanel");
    ASSERT_TRUE(panel->activeSelf());
    k.h.clickButton("HomePlates/IngredientPurchasePanel/5");
    EXPECT_EQ(d->availableItemsCount, 5);
    EXPECT_FLOAT_EQ(k.h.prefs().getFloat("gameCoin"), 100.0f - 5.0f * static_cast<float>(d->_price));
    EXPECT_FALSE(panel->activeSelf());
  }
}

}  // namespace

// ---------------------------------------------------------------------------- power-ups

namespace {

bool overlap(const engine::BoxCollider& a, const engine::BoxCollider& b) {
  Vec3 amin, amax, bmin, bmax;
  a.worldBounds(amin, amax);
  b.worldBounds(bmin, bmax);
  return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y;
}

bool within(const GameObject& g, const GameObject& root) {
  for (const GameObject* p = &g; p; p = p->transform().parentObject()) {
    if (p == &root) return true;
  }
  return false;
}

}  // namespace

// The candy jar from the first level, the auto-serve button from level 4 as in the other
// kitchens; both inside the 16:9 frame, and on the busiest level no press meant for a dispenser
// or a station can land on them (nor one meant for them elsewhere).
TEST(HomePowerUps, EachStandsFromItsLevelOnClearOfEveryStation) {
  struct Case {
    int level;
    bool autoServe;
  } cases[] = {{1, false}, {3, false}, {4, true}, {12, true}, {30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Globals::reset();
    game::Harness run;
    run.prefs().setString("gameMode", "CAREER");
    run.prefs().setInt("canUseCandy", 1);
    run.setLevel(3, c.level);
    run.load("ThemeHome");
    run.step(200);
    GameObject* candy = run.find("CandyStation");
    GameObject* autoServe = run.find("AutoServe");
    ASSERT_NE(candy, nullptr);
    ASSERT_NE(autoServe, nullptr);
    EXPECT_TRUE(candy->activeInHierarchy());
    EXPECT_EQ(autoServe->activeInHierarchy(), c.autoServe);
    for (GameObject* power : {candy, autoServe}) {
      if (!power->activeInHierarchy()) continue;
      for (engine::BoxCollider* mine : run.engine().colliders()) {
        if (!within(mine->gameObject(), *power) || !mine->gameObject().activeInHierarchy()) continue;
        Vec3 mn, mx;
        mine->worldBounds(mn, mx);
        EXPECT_GE(mn.x, -8.9f) << mine->gameObject().name();
        EXPECT_LE(mx.x, 8.9f) << mine->gameObject().name();
        EXPECT_GE(mn.y, -5.0f) << mine->gameObject().name();
        for (engine::BoxCollider* other : run.engine().colliders()) {
          GameObject& o = other->gameObject();
          if (within(o, *power) || !o.activeInHierarchy() || !other->enabled() || o.layer() != "Default") continue;
          EXPECT_FALSE(overlap(*mine, *other)) << mine->gameObject().name() << " covers " << o.name();
        }
      }
    }
  }
}

// A candy dropped on a customer refills its patience; the jar counts it off.
TEST(HomePowerUps, ACandyRefillsACustomersPatience) {
  Home k(6, {1});
  CustomerController* c = k.customer();
  ASSERT_NE(c, nullptr);
  c->currentCustomerPatience = 3;
  k.h.drag("CandyJar", c->gameObject().name(), 6);
  k.seconds(0.3f);
  EXPECT_GT(c->currentCustomerPatience, 20);
  EXPECT_EQ(CandyController::availableCandy, 4);
  EXPECT_EQ(k.comp<engine::Label>("CandyStation/Count")->text, "x4");
}

// Auto-serve serves the waiting customers (two at a time, the least patient first, as in every
// kitchen) and then reloads.
TEST(HomePowerUps, AutoServeServesTheWaitingCustomersAndReloads) {
  Home k(6, {1});
  auto* level = k.comp<MainGameController>("GameController");
  ASSERT_TRUE(k.h.stepUntil([&] { return level->activeCustomers.size() >= 2; }, 60 * home::kFps));
  std::vector<CustomerController*> waiting;
  for (auto& r : level->activeCustomers) waiting.push_back(r.get());
  ASSERT_EQ(waiting.size(), 2u);
  float made = MainGameController::totalMoneyMade;
  k.h.tap("AutoServe");
  k.seconds(1);
  for (CustomerController* c : waiting) EXPECT_EQ(c->correctServedProduct, std::vector<int>{0});
  EXPECT_GT(MainGameController::totalMoneyMade, made);
  auto* button = k.comp<AutoServeController>("AutoServe");
  EXPECT_FALSE(button->isReady);
  k.seconds(button->reLoadTime + 0.2f);
  EXPECT_TRUE(button->isReady);
}
