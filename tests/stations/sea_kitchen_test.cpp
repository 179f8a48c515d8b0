// The sea beach kitchen played like a player: taps and drags on the real scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/coffee_maker_controller.h"
#include "stations/grill_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/juice_mover.h"
#include "stations/popcorn_main.h"
#include "stations/popcorn_mover.h"
#include "stations/product_mover.h"
#include "stations/slot_rack.h"
#include "stations/tea_cup_mover.h"
#include "stations/tea_pot_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;

// A beach level, past its target pop-up, with the order list replaced so that every customer
// wants what the test makes (the stations that stand are those the list asks for). The level is
// at most 20: above it a customer never orders what the one before drew, and with a list of
// one product every other customer would order nothing.
struct Beach {
  game::Harness h;

  explicit Beach(std::vector<int> orders, int level) {
    h.setLevel(2, level);
    Globals::Theme2_ProductList[static_cast<size_t>(level - 1)] = std::move(orders);
    h.prefs().setInt("tracebinalert", 1);
    h.prefs().setString("gameMode", "CAREER");
    h.load("ThemeSeaBeach");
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
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // A seated customer able to take a delivery, not yet served.
  CustomerController* customer() {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (c && c->isAbleToRecieve && !c->isLeaving && c->correctServedProduct.empty()) found = c;
          }
          return found != nullptr;
        },
        60 * kFps);
    return found;
  }
  // Raw seafood from its box onto a processor, cooked there, then onto plate 1.
  void cookOnto(const std::string& box, const std::string& processor, const std::string& piece) {
    h.drag(box, processor);
    seconds(GrillController::grillTimer + 0.2f);
    GameObject* cooked = newest(piece + "_");
    ASSERT_NE(cooked, nullptr) << piece;
    h.drag(cooked->name(), "serverPlate_1");
  }
  void handTo(const std::string& item, CustomerController* c) { h.drag(item, c->gameObject().name()); }
  // A tap on a rack's bench, below the snacks standing on it.
  void tapRack(const std::string& rack) { h.tap(obj(rack)->transform().position() + Vec3{0, -0.32f, 0}); }
  // A tap on the popper's dome, clear of the boxes standing in its spots.
  void tapPopper() { h.tap(obj("Popper")->transform().position() + Vec3{0, 0.45f, 0}); }
  // The tea pot held over the first cup until it is full, then let go.
  void pourTea(int frames = 305) {
    h.press("TeaPot");
    h.step();
    h.move("DummyCup1");
    h.step(frames);
    h.release();
    h.step();
  }
};

// ---------------------------------------------------------------------------- every item

struct Item {
  const char* name;
  int product;
  int level;  // one that shows its station
  std::function<void(Beach&, CustomerController*)> serve;
  friend void PrintTo(const Item& i, std::ostream* os) { *os << i.name; }
};

void plateTo(Beach& b, CustomerController* c) { b.h.drag("serverPlate_1", c->gameObject().name()); }

const std::vector<Item> kItems = {
    {"GrilledFish", 1, 2,
     [](Beach& b, CustomerController* c) {
       b.cookOnto("IngredientFish", "Grill_1", "Fish");
       b.h.drag("GarnishLeaf", "serverPlate_1");
       b.h.drag("GarnishLemon", "serverPlate_1");
       plateTo(b, c);
     }},
    {"Coconut", 2, 2, [](Beach& b, CustomerController* c) { b.handTo("coconut_0", c); }},
    {"Popcorn", 3, 3,
     [](Beach& b, CustomerController* c) {
       b.tapPopper();
       b.seconds(3.2f);
       b.handTo(b.newest("Corn_")->name(), c);
     }},
    {"BoiledLobster", 4, 6,
     [](Beach& b, CustomerController* c) {
       b.cookOnto("IngredientLobsterBoil", "BoilMachine", "LobsterBoil");
       b.h.drag("GarnishLemon", "serverPlate_1");
       plateTo(b, c);
     }},
    {"Slush", 5, 9,
     [](Beach& b, CustomerController* c) {
       b.h.drag("CupStack", "SlushMachine");
       b.seconds(CoffeeMakerController::processTimer + 0.2f);
       b.handTo(b.newest("SlushCup-RAW")->name(), c);
     }},
    {"GrilledCrab", 6, 9,
     [](Beach& b, CustomerController* c) {
       b.h.drag("GarnishLeaf", "serverPlate_1");  // the garnish first: any order makes the dish
       b.cookOnto("IngredientCrab", "Grill_1", "Crab");
       plateTo(b, c);
     }},
    {"RohuFry", 7, 18,
     [](Beach& b, CustomerController* c) {
       b.cookOnto("IngredientRohu", "Grill_1", "Rohu");
       b.h.drag("GarnishOnion", "serverPlate_1");
       plateTo(b, c);
     }},
    {"OrangeJuice", 8, 14,
     [](Beach& b, CustomerController* c) {
       b.h.drag("OrangeBasket", "OrangeJuicer");
       b.seconds(CoffeeMakerController::processTimer + 0.2f);
       b.handTo(b.newest("Orange_")->name(), c);
     }},
    {"Watermelon", 9, 16, [](Beach& b, CustomerController* c) { b.handTo("waterMelon0", c); }},
    {"Tea", 10, 15,
     [](Beach& b, CustomerController* c) {
       b.pourTea();
       b.handTo("DummyCup1", c);
     }},
};

class EverySeaItem : public ::testing::TestWithParam<Item> {};

TEST_P(EverySeaItem, IsMadeAndServedByDrags) {
  const Item& item = GetParam();
  Beach b({item.product}, item.level);
  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  item.serve(b, c);
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{item.product - 1});
  b.seconds(1);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0) << "everything made went to the customer";
  EXPECT_TRUE(b.plate().deliveredProduct.empty());
}

INSTANTIATE_TEST_SUITE_P(Beach, EverySeaItem, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<Item>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------- seafood

// The lobster is carried over the grills to the pot: it goes into the pot, not onto a grill it
// passes.
TEST(SeaKitchen, TheBoilPotOpensItsLidAndItsLobsterNeverBurns) {
  Beach b({4}, 27);  // three grills stand between the lobsters and the pot
  auto* pot = b.comp<GrillController>("BoilMachine");
  GameObject* lid = b.obj("SeaKitchen/BoilMachine/Lid");
  EXPECT_EQ(lid->getComponent<engine::SpriteRenderer>()->sprite, pot->BoilCap_Close);
  b.h.drag("IngredientLobsterBoil", "BoilMachine");
  b.seconds(GrillController::grillTimer + 0.2f);
  EXPECT_EQ(lid->getComponent<engine::SpriteRenderer>()->sprite, pot->BoilCap_Open);
  b.seconds(20);
  EXPECT_TRUE(engine::findAllWithTag("overburnedIngredient").empty());
  GameObject* lobster = b.newest("LobsterBoil_");
  ASSERT_NE(lobster, nullptr);
  EXPECT_EQ(lobster->transform().parentObject(), b.obj("BoilMachine"));
  EXPECT_FALSE(lobster->getComponent<ProductMover>()->isOverburned);
  EXPECT_TRUE(pot->isWarm);
}

TEST(SeaKitchen, GrilledSeafoodLeftAloneBurnsAndGoesToTheBasket) {
  Beach b({1}, 2);
  b.h.drag("IngredientFish", "Grill_1");
  b.seconds(GrillController::grillTimer + GrillController::grillKeepWarmTimer + 0.5f);
  auto burnt = engine::findAllWithTag("overburnedIngredient");
  ASSERT_EQ(burnt.size(), 1u);
  EXPECT_TRUE(b.comp<GrillController>("Grill_1")->isOverburned);
  b.h.drag(burnt[0]->name(), "TrashBin");
  b.h.step(2);
  EXPECT_TRUE(engine::findAllWithTag("overburnedIngredient").empty());
  EXPECT_TRUE(b.comp<GrillController>("Grill_1")->isEmpty);
  EXPECT_EQ(MainGameController::ingredientsUnused, 1) << "a burnt fish is waste";
}

// An empty ice box opens the purchase panel; what is bought goes into that box.
TEST(SeaKitchen, AnEmptyIceBoxIsRefilledFromThePurchasePanel) {
  Beach b({6}, 20);
  auto* box = b.comp<IngredientsController>("IngredientCrab");
  ASSERT_NE(box, nullptr);
  box->availableItemsCount = 0;
  b.h.prefs().setFloat("gameCoin", 100);
  b.h.tap("IngredientCrab");
  GameObject* panel = b.obj("SeaPlates/IngredientPurchasePanel");
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(engine::findAllWithTag("rawIngredient").size(), 0u) << "an empty box gives nothing";
  b.h.clickButton("SeaPlates/IngredientPurchasePanel/5");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(box->availableItemsCount, 5);
  EXPECT_FLOAT_EQ(b.h.prefs().getFloat("gameCoin"), 100 - 5 * box->_price);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// ---------------------------------------------------------------------------- racks

// The coconut rack's four holders: two coconuts served, two taps refill them lowest first; a
// tap on a full rack adds nothing.
TEST(SeaKitchen, TheCoconutRackRefillsItsEmptyHoldersOnATapLowestFirst) {
  Beach b({2}, 3);
  auto* rack = b.comp<SlotRack>("CoconutRack");
  for (const char* served : {"coconut_2", "coconut_0"}) {
    CustomerController* c = b.customer();
    ASSERT_NE(c, nullptr);
    b.handTo(served, c);
    ASSERT_EQ(c->correctServedProduct, std::vector<int>{1}) << served;
    b.seconds(0.2f);
  }
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{true, false, true, false}));
  b.tapRack("CoconutRack");
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{false, false, true, false}));
  b.tapRack("CoconutRack");
  b.tapRack("CoconutRack");
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(b.h.findAllPrefix("coconut_").size(), 4u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0) << "a rack snack is never waste";
}

// A slice offered to a customer who does not want it goes back to its spot.
TEST(SeaKitchen, ARefusedSliceGoesBackToItsSpot) {
  // The watermelon rack stands; then the customers want only coconuts.
  Beach b({2, 9}, 16);
  Globals::Theme2_ProductList[15] = {2};
  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  GameObject* slice = b.obj("waterMelon1");
  Vec3 home = slice->transform().position();
  b.handTo("waterMelon1", c);
  EXPECT_TRUE(c->correctServedProduct.empty());
  EXPECT_EQ(slice->transform().position(), home);
  EXPECT_EQ(slice->tag(), "sideRequest");
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

// ---------------------------------------------------------------------------- tea

TEST(SeaKitchen, TeaPouredInTwoGoesCountsAndTheCupIsFilledAgainAfterServing) {
  Beach b({10}, 15);
  auto* cup = b.comp<TeaCupMover>("DummyCup1");
  GameObject* pot = b.obj("TeaPot");
  Vec3 potHome = pot->transform().position();
  auto pourUntil = [&](float count) {
    b.h.press("TeaPot");
    b.h.step();
    b.h.move("DummyCup1");
    // The frame it is let go in still pours.
    ASSERT_TRUE(b.h.stepUntil([&] { return cup->fillingCount >= count - 1; }, 400));
    b.h.release();
    b.h.step();
  };
  pourUntil(150);
  EXPECT_FALSE(cup->isReady);
  EXPECT_EQ(pot->transform().position(), potHome) << "let go, the pot is back at its place";
  EXPECT_EQ(pot->transform().localEulerAngles().z, 0) << "upright";
  EXPECT_FALSE(b.obj("SeaKitchen/TeaSet/TeaPot/Stream")->activeSelf());
  pourUntil(300);
  EXPECT_FALSE(cup->isReady) << "300 frames poured in all";
  b.pourTea(1);
  EXPECT_TRUE(cup->isReady) << "then one more frame over it";
  EXPECT_TRUE(cup->lable->activeSelf());
  EXPECT_EQ(MainGameController::ingredientsUnused, 1) << "poured tea counts until it is served";

  for (int round = 0; round < 2; ++round) {
    CustomerController* c = b.customer();
    ASSERT_NE(c, nullptr);
    b.handTo("DummyCup1", c);
    ASSERT_EQ(c->correctServedProduct, std::vector<int>{9}) << round;
    EXPECT_FALSE(cup->isReady);
    EXPECT_EQ(b.obj("DummyCup1")->transform().position(), cup->initPos) << "back at its place, empty";
    if (round == 0) b.pourTea();
  }
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

// Dragged over a full cup by a finger (a moving touch presses on every frame), the pot keeps
// the hand: the cup stays where it is.
TEST(SeaKitchen, TheTeaPotHeldOverAFullCupDoesNotPickItUp) {
  Beach b({10}, 15);
  b.pourTea();
  ASSERT_TRUE(b.comp<TeaCupMover>("DummyCup2") != nullptr);
  b.pourTea(0);  // nothing: the first cup is already full
  GameObject* full = b.obj("DummyCup1");
  Vec3 home = full->transform().position();
  // A phone sends the finger as a touch and as the mouse it moves.
  engine::InputState& in = b.h.engine().input();
  auto screenOf = [&](const std::string& name) {
    Vec3 s = engine::Camera::main()->worldToScreenPoint(b.obj(name)->transform().position());
    return engine::Vec2{s.x, s.y};
  };
  engine::Vec2 at = screenOf("TeaPot");
  in.touchDown(0, at);
  in.pointerDown(at);
  b.h.step();
  for (int i = 0; i < 10; ++i) {
    at = screenOf("DummyCup1") + engine::Vec2{static_cast<float>(i % 2), 0};
    in.touchMove(0, at);
    in.pointerMove(at);
    b.h.step();
  }
  EXPECT_EQ(full->transform().position(), home);
  EXPECT_EQ(full->tag(), "teacup");
  in.touchUp(0, at);
  in.pointerUp(at);
  b.h.step(2);
  EXPECT_EQ(full->transform().position(), home);
}

// ---------------------------------------------------------------------------- juicer

TEST(SeaKitchen, TheJuicerTakesOneOrangeAtATimeAndOnlyFromNearby) {
  Beach b({8}, 14);
  auto* juicer = b.comp<CoffeeMakerController>("OrangeJuicer");
  // Let go far from the juicer, the orange is gone and costs nothing.
  b.h.press("OrangeBasket");
  b.h.step();
  b.h.dragTo(Vec3{-4, -3, 0});
  b.h.step();
  EXPECT_EQ(b.newest("Orange_"), nullptr);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);

  b.h.drag("OrangeBasket", "OrangeJuicer");
  GameObject* first = b.newest("Orange_");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(juicer->isOn);
  // A press elsewhere while it is pressed leaves the orange in the juicer.
  Vec3 inJuicer = first->transform().localPosition();
  b.h.drag(Vec3{-2, -3, 0}, Vec3{0, -3, 0});
  EXPECT_EQ(first->transform().localPosition(), inJuicer);
  EXPECT_EQ(first->transform().parentObject(), b.obj("OrangeJuicer"));
  EXPECT_FALSE(IngredientsController::itemIsInHand);

  b.h.drag("OrangeBasket", "OrangeJuicer");  // a second orange on the busy juicer
  b.h.step(2);
  EXPECT_EQ(b.h.findAllPrefix("Orange_").size(), 1u);
  b.seconds(CoffeeMakerController::processTimer);
  auto* glass = first->getComponent<JuiceMover>();
  EXPECT_TRUE(glass->isProcessed);
  EXPECT_EQ(first->transform().localPosition(), glass->finalPosition) << "the glass stands under the spout";
  EXPECT_FALSE(juicer->isEmpty) << "blocked while its glass waits";
}

// ---------------------------------------------------------------------------- popper

TEST(SeaKitchen, ThePopperMakesOneBoxATapIntoItsThreeSpots) {
  Beach b({3}, 3);
  b.tapPopper();
  GameObject* making = b.newest("Corn_");
  ASSERT_NE(making, nullptr);
  EXPECT_FALSE(making->getComponent<engine::SpriteRenderer>()->enabled());
  b.tapPopper();  // one box at a time
  EXPECT_EQ(b.h.findAllPrefix("Corn_").size(), 1u);
  // Still popping: it cannot be picked up.
  Vec3 spot = making->transform().position();
  b.h.drag(making->name(), "serverPlate_2");
  EXPECT_EQ(making->transform().position(), spot);

  b.seconds(3.2f);
  for (int i = 0; i < 2; ++i) {
    b.tapPopper();
    b.seconds(3.2f);
  }
  EXPECT_EQ(b.h.findAllPrefix("Corn_").size(), 3u);
  EXPECT_EQ(PopCornMain::emptySpace, (std::vector<bool>{false, false, false}));
  b.tapPopper();  // every spot taken
  b.seconds(3.2f);
  EXPECT_EQ(b.h.findAllPrefix("Corn_").size(), 3u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 3);

  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  GameObject* middle = nullptr;
  for (GameObject* g : b.h.findAllPrefix("Corn_"))
    if (g->getComponent<PopCornMover>()->_index == 1) middle = g;
  ASSERT_NE(middle, nullptr);
  b.handTo(middle->name(), c);
  EXPECT_EQ(PopCornMain::emptySpace, (std::vector<bool>{false, true, false}));
  b.seconds(0.2f);
  b.tapPopper();
  b.seconds(3.2f);
  EXPECT_EQ(PopCornMain::emptySpace, (std::vector<bool>{false, false, false}));
}

// A level that ended while a box was popping leaves the next level's popper working.
TEST(SeaKitchen, ThePopperWorksInTheNextLevelAfterOneEndedWhileItPopped) {
  {
    Beach b({3}, 3);
    b.tapPopper();
    ASSERT_TRUE(PopCornMain::isWorking);
  }
  Beach next({3}, 3);
  next.tapPopper();
  EXPECT_NE(next.newest("Corn_"), nullptr);
}

// ---------------------------------------------------------------------------- the level

// Each station stands only on the levels that order what it makes.
TEST(SeaKitchen, AKitchenShowsOnlyTheStationsItsLevelOrders) {
  struct Case {
    int level;
    std::vector<const char*> shown, hidden;
  };
  const std::vector<Case> cases = {
      {1, {"Grills"}, {"Popper", "CoconutRack", "BoilMachine", "TeaSet", "SlushMachine", "OrangeJuicer"}},
      {3, {"Popper", "CoconutRack"}, {"Grills", "BoilMachine", "WatermelonRack"}},
      {19, {"BoilMachine", "SlushMachine", "CupStack", "TeaSet"}, {"Grills", "OrangeJuicer", "Popper"}},
      {30,
       {"Grills", "BoilMachine", "Popper", "OrangeJuicer", "OrangeBasket", "TeaSet", "SlushMachine", "CupStack",
        "CoconutRack", "WatermelonRack"},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    game::Harness h;
    h.setLevel(2, k.level);
    h.load("ThemeSeaBeach");
    h.step();
    for (const char* n : k.shown) EXPECT_TRUE(h.find(n)->activeInHierarchy()) << n;
    for (const char* n : k.hidden) EXPECT_FALSE(h.find(n)->activeInHierarchy()) << n;
  }
}

}  // namespace
