// Every rush kitchen as a player meets it: each station inside the phone's screen and under the
// finger, in every round; and the families that no level placed before, each made, refused where
// its rules refuse it, served and paid through the rush scene of its theme.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/time.h"
#include "levelplay/plate_controller.h"
#include "rush_fixture.h"
#include "stations/coffee_maker_controller.h"
#include "stations/fry_pan_controller.h"
#include "stations/grill_controller.h"
#include "stations/hot_dog_pan_controller.h"
#include "stations/juice_mover.h"
#include "stations/popcorn_controller.h"
#include "stations/rose_berry_handler.h"
#include "stations/slot_rack.h"
#include "stations/tea_controller.h"

using engine::GameObject;
using engine::Vec3;
using stations_test::RushKitchen;

namespace {

constexpr int kFps = 50;

bool related(const GameObject* a, const GameObject* b) {
  for (const GameObject* g = a; g; g = g->transform().parentObject())
    if (g == b) return true;
  for (const GameObject* g = b; g; g = g->transform().parentObject())
    if (g == a) return true;
  return false;
}

// The screen rectangle (pixels) of a collider, seen through a camera.
struct Rect {
  float x0, y0, x1, y1;
  bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
Rect onScreen(const engine::BoxCollider& box, const engine::Camera& cam) {
  Vec3 lo, hi;
  box.worldBounds(lo, hi);
  Vec3 a = cam.worldToScreenPoint(lo), b = cam.worldToScreenPoint(hi);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Everything a finger presses in the kitchen as it stands: its pressable stations, plates, bin
// and power-ups (not the customers, who are reached by what is carried to them, nor the wall
// that covers the kitchen until the shift starts).
std::vector<engine::BoxCollider*> pressables(const engine::Camera& world) {
  std::vector<engine::BoxCollider*> out;
  for (engine::Scene* s : engine::Engine::current()->scenes()) {
    for (GameObject* g : s->objects()) {
      auto* box = g->getComponent<engine::BoxCollider>();
      if (!box || !box->enabled() || !g->activeInHierarchy() || !world.rendersLayer(g->layer())) continue;
      if (g->name() == "Wall" || g->compareTag("customer")) continue;
      out.push_back(box);
    }
  }
  return out;
}

// At 854x480 every pressable thing lies wholly on the screen, a press at its middle reaches it
// (no other station lies over it) and no button of the HUD covers it.
void expectEveryStationUnderTheFinger() {
  engine::Camera* world = engine::Camera::main();
  engine::Camera* ui = engine::Camera::uiCamera();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(ui, nullptr);
  std::vector<Rect> buttons;
  for (engine::Scene* s : engine::Engine::current()->scenes()) {
    for (GameObject* g : s->objects()) {
      auto* box = g->getComponent<engine::BoxCollider>();
      if (box && box->enabled() && g->activeInHierarchy() && ui->rendersLayer(g->layer()))
        buttons.push_back(onScreen(*box, *ui));
    }
  }
  std::vector<engine::BoxCollider*> all = pressables(*world);
  EXPECT_GT(all.size(), 10u);
  for (engine::BoxCollider* box : all) {
    GameObject& g = box->gameObject();
    SCOPED_TRACE(g.name());
    Rect rect = onScreen(*box, *world);
    EXPECT_GE(rect.x0, 0);
    EXPECT_GE(rect.y0, 0);
    EXPECT_LE(rect.x1, 854);
    EXPECT_LE(rect.y1, 480);
    Vec3 lo, hi;
    box->worldBounds(lo, hi);
    Vec3 screen = world->worldToScreenPoint((lo + hi) * 0.5f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast(world->screenPointToRay(screen), hit, world));
    EXPECT_TRUE(related(hit.gameObject(), &g)) << "covered by " << hit.gameObject()->name();
    for (const Rect& b : buttons) EXPECT_FALSE(b.holds(screen.x, screen.y)) << "under a HUD button";
  }
}

class RushLayout : public ::testing::TestWithParam<int> {};

// In each round of each rush.
TEST_P(RushLayout, EveryStationIsOnThePhoneScreenAndUnderTheFinger) {
  const int theme = GetParam();
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  ASSERT_NE(c, nullptr);
  if (c->scenes.rush.empty()) GTEST_SKIP() << "no rush yet";
  RushKitchen k(theme, c->rushRounds[0].menu);
  for (size_t r = 0; r < c->rushRounds.size(); ++r) {
    SCOPED_TRACE("round " + std::to_string(r + 1));
    k.stand(c->rushRounds[r].menu);
    k.h.step();
    expectEveryStationUnderTheFinger();
  }
}

// The last level of each theme, which stands the stations of its richest order list.
TEST_P(RushLayout, TheLastLevelStandsEveryStationItOrdersFromUnderTheFinger) {
  const int theme = GetParam();
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  ASSERT_NE(c, nullptr);
  stations_test::SceneHands k;
  k.h.setLevel(theme, 30);
  k.h.prefs().setString(keys::gameMode, keys::modeCareer);
  k.h.load(c->scenes.play);
  k.seconds(4);
  expectEveryStationUnderTheFinger();
  // What level 30 orders stands: each ordered product's station, where it has one.
  for (engine::Scene* s : engine::Engine::current()->scenes()) {
    for (GameObject* g : s->objects()) {
      for (const auto& comp : g->components()) {
        auto* m = dynamic_cast<const core::MenuStation*>(comp.get());
        if (!m) continue;
        EXPECT_EQ(g->activeSelf(), core::menuAsksFor(c->orders[29], m->servedProducts())) << g->name();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, RushLayout, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "Theme" + std::to_string(i.param); });

// ------------------------------------------------------------------ the families

// A family that no level placed before: the product it makes and what the customer pays, the
// other product on the menu (ordered by the customer who refuses it), how it is made (returning
// what is carried to the customer), and what its rules refuse on the way.
struct Family {
  const char* name;
  int theme;
  int product;
  int price;
  int other;
  std::function<GameObject*(RushKitchen&)> make;
  std::function<void(RushKitchen&)> refusals;
};

class RushFamily : public ::testing::TestWithParam<Family> {};

TEST_P(RushFamily, MadeRefusedServedAndPaidInTheRushKitchen) {
  const Family& f = GetParam();
  RushKitchen k(f.theme, {f.product, f.other});
  if (f.refusals) {
    SCOPED_TRACE("refusals");
    f.refusals(k);
  }
  GameObject* made = f.make(k);
  ASSERT_NE(made, nullptr);
  engine::Ref<GameObject> item(made);
  // Offered to a customer who ordered something else, it is refused and stays the player's.
  CustomerController* other = k.orderedAlone(f.other);
  ASSERT_NE(other, nullptr);
  k.h.drag(made->name(), other->gameObject().name());
  k.h.step(3);
  EXPECT_TRUE(other->correctServedProduct.empty());
  ASSERT_TRUE(item) << "a refused item is not lost";
  // The customer who ordered it takes it and pays its price.
  CustomerController* buyer = k.orderedAlone(f.product);
  ASSERT_NE(buyer, nullptr);
  float before = MainGameController::totalMoneyMade;
  k.h.drag(item->name(), buyer->gameObject().name());
  k.h.step(2);
  EXPECT_EQ(buyer->correctServedProduct, std::vector<int>{f.product - 1});
  EXPECT_TRUE(buyer->isLeaving);
  float paid = MainGameController::totalMoneyMade - before;
  EXPECT_GE(paid, static_cast<float>(f.price)) << "the price, and a bonus for speed";
  EXPECT_LE(paid, static_cast<float>(f.price) * 1.6f + 0.5f);
  EXPECT_TRUE(k.paidText(f.price));
}

// The restaurant's: the hot dog and the egg burger on a plate, the coffee from the machine.
GameObject* plated(RushKitchen& k, const std::vector<std::string>& steps) {
  for (const std::string& s : steps) {
    if (s == "wait") {
      k.seconds(GrillController::grillTimer + 0.2f);
      continue;
    }
    auto arrow = s.find('>');
    std::string from = s.substr(0, arrow), to = s.substr(arrow + 1);
    if (GameObject* cooked = k.newest(from + "_")) from = cooked->name();  // a cooked piece by its kind
    k.h.drag(from, to);
  }
  return k.obj("serverPlate_1");
}

const Family kRestaurant[] = {
    {"HotDog", 1, 4, 30, 12,
     [](RushKitchen& k) {
       GameObject* plate = plated(k, {"IngredientHotDogBun>serverPlate_1", "IngredientSausage>HotDogGrill", "wait",
                                      "Sausage>serverPlate_1", "Saucce>serverPlate_1"});
       EXPECT_EQ(k.comp<PlateController>("serverPlate_1")->deliveredProduct, (std::vector<int>{5, 6, 15}));
       EXPECT_TRUE(k.comp<HotDogPanController>("HotDogGrill")->isEmpty) << "served from its grill";
       return plate;
     },
     [](RushKitchen& k) {
       // A sausage belongs on the hot-dog grill: let go on a grill it is thrown away, unpaid for.
       k.h.drag("IngredientSausage", "Grill_1");
       k.h.step(2);
       EXPECT_TRUE(k.comp<GrillController>("Grill_1")->isEmpty);
       EXPECT_TRUE(k.comp<HotDogPanController>("HotDogGrill")->isEmpty);
       EXPECT_TRUE(engine::findAllWithTag("rawIngredient").empty());
       EXPECT_EQ(MainGameController::ingredientsUnused, 0);
       // A plate started as a hot dog sends a cooked patty back to its grill.
       k.h.drag("IngredientHotDogBun", "serverPlate_2");
       k.h.drag("IngredientVegPatty", "Grill_1");
       k.seconds(GrillController::grillTimer + 0.2f);
       GameObject* patty = k.newest("VegPatty_");
       EXPECT_NE(patty, nullptr);
       if (patty) k.h.drag(patty->name(), "serverPlate_2");
       EXPECT_EQ(k.comp<PlateController>("serverPlate_2")->deliveredProduct, std::vector<int>{5});
       if (patty) {
         EXPECT_EQ(patty->transform().parentObject(), k.obj("Grill_1"));
       }
       // Both away, and the bun box ready again.
       k.h.drag("serverPlate_2", "TrashBin");
       if (patty) k.h.drag(patty->name(), "TrashBin");
       k.seconds(1.1f);
     }},
    {"EggBurger",
     1,
     3,
     42,
     1,
     [](RushKitchen& k) {
       GameObject* plate = plated(
           k, {"IngredientBottomBun>serverPlate_1", "IngredientEgg>Grill_1", "wait", "Egg>serverPlate_1",
               "IngredientLettuce>serverPlate_1", "IngredientTomato>serverPlate_1", "IngredientTopBun>serverPlate_1"});
       EXPECT_EQ(k.comp<PlateController>("serverPlate_1")->deliveredProduct, (std::vector<int>{1, 4, 7, 14, 8}));
       EXPECT_TRUE(k.obj("RestaurantPlates/serverPlate_1/EggBurger")->activeSelf()) << "the plate shows the egg burger";
       // A finished egg burger is no wrong burger: no alert, and the kitchen goes on.
       EXPECT_FALSE(k.obj("BuyAlert")->child(0)->activeSelf());
       EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
       return plate;
     },
     {}},
    {"Coffee",
     1,
     5,
     12,
     12,
     [](RushKitchen& k) {
       k.h.drag("CupStack", "CoffeeMaker");
       auto* machine = k.comp<CoffeeMakerController>("CoffeeMaker");
       EXPECT_FALSE(machine->isEmpty);
       // A second cup on the busy machine is thrown away.
       k.seconds(1.1f);
       k.h.drag("CupStack", "CoffeeMaker");
       k.h.step(2);
       EXPECT_EQ(k.h.findAllPrefix("CoffeeCup").size(), 1u);
       k.seconds(5.2f);
       return k.newest("CoffeeCup");
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Restaurant, RushFamily, ::testing::ValuesIn(kRestaurant),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });

// The beach's: the fried lobster on a plate; the milk, the tea machine's iced tea, the apple and
// pomegranate juices, the lollipops, the rose berries and the batch cart's caramel corn handed
// over. Each stands in its round; the fixture stands it for its menu.
constexpr int kFish = 1, kCoconut = 2;

// A fruit from its basket pressed in its juicer; a second one while the glass waits is lost.
GameObject* pressed(RushKitchen& k, const std::string& fruit) {
  k.h.drag(fruit + "Basket", fruit + "Juicer");
  GameObject* glass = k.newest(fruit + "_");
  EXPECT_NE(glass, nullptr);
  k.seconds(5.2f);
  k.h.drag(fruit + "Basket", fruit + "Juicer");
  k.h.step(2);
  EXPECT_EQ(k.h.findAllPrefix(fruit + "_").size(), 1u) << "the juicer holds its glass";
  EXPECT_TRUE(glass && glass->getComponent<JuiceMover>()->isProcessed);
  return glass;
}

const Family kBeach[] = {
    {"FriedLobster", 2, 11, 44, kCoconut,
     [](RushKitchen& k) {
       k.h.drag("IngredientLobsterFry", "Grill_1");
       k.seconds(GrillController::grillTimer + 0.2f);
       k.h.drag(k.newest("LobsterFry_")->name(), "serverPlate_1");
       EXPECT_TRUE(k.comp<GrillController>("Grill_1")->isEmpty) << "the plated tail frees its grill";
       k.h.drag("GarnishLeaf", "serverPlate_1");
       k.h.drag("GarnishLemon", "serverPlate_1");
       EXPECT_EQ(k.comp<PlateController>("serverPlate_1")->deliveredProduct, (std::vector<int>{3, 6, 8}));
       return k.obj("serverPlate_1");
     },
     [](RushKitchen& k) {
       // A tail to fry let go on the boil pot is lost, and the pot stays empty.
       k.h.drag("IngredientLobsterFry", "BoilMachine");
       k.h.step(2);
       EXPECT_TRUE(k.comp<GrillController>("BoilMachine")->isEmpty);
       EXPECT_EQ(MainGameController::ingredientsUnused, 0);
       k.seconds(1.1f);
     }},
    // The crate hands a packet under the finger: the packet a customer refuses is used up.
    {"Milk", 2, 12, 12, kFish, [](RushKitchen& k) { return k.obj("MilkCrate"); }, {}},
    {"IceTea",
     2,
     13,
     16,
     kFish,
     [](RushKitchen& k) {
       const Vec3 top = k.h.worldPos("TeaMachine") + Vec3{0, 0.5f, 0};
       k.h.tap(top);
       k.h.tap(top);
       EXPECT_EQ(k.h.findAllPrefix("Tea_").size(), 1u) << "one glass at a time";
       k.seconds(4.2f);
       return k.comp<TeaController>("TeaMachine")->newTea();
     },
     {}},
    {"AppleJuice", 2, 14, 18, kFish, [](RushKitchen& k) { return pressed(k, "Apple"); }, {}},
    {"PomegranateJuice", 2, 15, 20, kFish, [](RushKitchen& k) { return pressed(k, "Pomegranate"); }, {}},
    {"Lollipop",
     2,
     16,
     10,
     kFish,
     [](RushKitchen& k) {
       k.seconds(1);
       EXPECT_NE(k.obj("Lollypop2"), nullptr) << "the stand grows one in each hole";
       return k.obj("Lollypop0");
     },
     {}},
    {"RoseBerry",
     2,
     17,
     14,
     kFish,
     [](RushKitchen& k) {
       EXPECT_EQ(k.comp<RoseBerryHandler>("RoseBerryTray")->emptyPos, (std::vector<bool>{false, false, false}));
       return k.obj("Roseberry0");
     },
     {}},
    {"CaramelCorn",
     2,
     18,
     15,
     kFish,
     [](RushKitchen& k) {
       k.h.tap(k.h.worldPos("BatchCart") + Vec3{0, 0.4f, 0});
       EXPECT_TRUE(k.comp<PopCornController>("BatchCart")->isProcessing);
       k.seconds(3);
       k.h.tap(k.h.worldPos("BatchCart") + Vec3{0, 0.4f, 0});  // busy: nothing more
       k.seconds(3.2f);
       EXPECT_EQ(k.h.findAllPrefix("popcorn").size(), 2u) << "one batch of two boxes";
       return k.obj("popcorn0");
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Beach, RushFamily, ::testing::ValuesIn(kBeach),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });

// The home kitchen's breakfast corner: the sandwich and the omelette stacked on a plate (the
// omelette on its griddled egg), the fried egg from its pan.
constexpr int kToast = 1;

const Family kHome[] = {
    {"Sandwich", 3, 7, 35, 8,  // beside the omelette, whose griddle the refusal uses
     [](RushKitchen& k) {
       for (const char* b : {"Bread", "Lettuce", "Tomato", "Cheese", "TopBread"})
         k.h.drag(std::string(b) + "BasketPress", "plate_1");
       auto* plate = k.comp<PlateController>("plate_1");
       EXPECT_EQ(plate->deliveredProduct, (std::vector<int>{4, 14, 13, 12, 15}));
       EXPECT_TRUE(plate->sandwich_ToShow->activeSelf()) << "the plate shows the sandwich";
       return k.obj("plate_1");
     },
     [](RushKitchen& k) {
       // A plate begun as a sandwich sends a griddled egg back to the griddle.
       k.h.drag("BreadBasketPress", "plate_2");
       k.h.drag("EggBasketPress", "Griddle");
       k.seconds(GrillController::grillTimer + 0.2f);
       GameObject* egg = k.newest("OmeletteEgg_");
       ASSERT_NE(egg, nullptr);
       k.h.drag(egg->name(), "plate_2");
       EXPECT_EQ(egg->transform().parentObject(), k.obj("Griddle"));
       EXPECT_EQ(k.comp<PlateController>("plate_2")->deliveredProduct, std::vector<int>{4});
       k.h.drag("plate_2", "TrashBin");
       k.h.drag(egg->name(), "TrashBin");
       k.seconds(1.1f);
     }},
    {"Omelette",
     3,
     8,
     30,
     kToast,
     [](RushKitchen& k) {
       k.h.drag("EggBasketPress", "Griddle");
       EXPECT_TRUE(k.comp<GrillController>("Griddle")->isOn);
       k.seconds(GrillController::grillTimer + 0.2f);
       GameObject* egg = k.newest("OmeletteEgg_");
       EXPECT_NE(egg, nullptr);
       if (egg) k.h.drag(egg->name(), "plate_1");
       EXPECT_TRUE(k.comp<GrillController>("Griddle")->isEmpty);
       for (const char* b : {"Onion", "Tomato", "Herbs"}) k.h.drag(std::string(b) + "BasketPress", "plate_1");
       EXPECT_EQ(k.comp<PlateController>("plate_1")->deliveredProduct, (std::vector<int>{1, 16, 13, 17}));
       return k.obj("plate_1");
     },
     {}},
    {"FriedEgg",
     3,
     9,
     15,
     kToast,
     [](RushKitchen& k) {
       // Holding the press on the box takes one egg only.
       k.h.press("FryEggBox");
       k.h.step(5);
       k.h.dragTo(k.h.worldPos("FryPan"), 6);
       EXPECT_EQ(k.h.findAllPrefix("Egg_").size(), 1u);
       EXPECT_FALSE(k.comp<FryPanController>("FryPan")->isEmpty);
       k.seconds(3.3f);
       GameObject* egg = k.newest("Egg_");
       EXPECT_TRUE(egg && egg->compareTag("sideRequest")) << "fried";
       return egg;
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Home, RushFamily, ::testing::ValuesIn(kHome),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });

// The bakery's donut rack: a glazed donut off its peg, handed over.
const Family kBakery[] = {
    {"GlazedDonut",
     4,
     10,
     22,
     8,  // beside the cone rack's ice cream
     [](RushKitchen& k) {
       EXPECT_EQ(k.h.findAllPrefix("donut_").size(), 3u) << "the rack starts full";
       k.h.tap(k.h.worldPos("DonutRack") + Vec3{0, -0.35f, 0});
       EXPECT_EQ(k.h.findAllPrefix("donut_").size(), 3u) << "a full rack hangs no more";
       return k.obj("donut_1");
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Bakery, RushFamily, ::testing::ValuesIn(kBakery),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });

// A served donut frees its peg, and a tap hangs a new one there.
TEST(RushDonutRack, AServedDonutFreesItsPegForTheNextTap) {
  RushKitchen k(4, {10, 8});
  CustomerController* c = k.orderedAlone(10);
  ASSERT_NE(c, nullptr);
  k.h.drag("donut_1", c->gameObject().name());
  k.h.step(10);
  ASSERT_EQ(c->correctServedProduct, std::vector<int>{9});
  EXPECT_EQ(k.obj("donut_1"), nullptr);
  k.h.tap(k.h.worldPos("DonutRack") + Vec3{0, -0.35f, 0});
  EXPECT_NE(k.obj("donut_1"), nullptr);
  EXPECT_EQ(k.h.findAllPrefix("donut_").size(), 3u);
}

}  // namespace
