// The bakery's serve-ready stations through the real scene: the cake and pastry cases and
// their purchase, the juice machine and the ice cream maker, the fry machine and the cone rack.

#include <gtest/gtest.h>

#include "bakery_fixture.h"
#include "engine/prefs.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "stations/cake_controller.h"
#include "stations/display_case.h"
#include "stations/french_fry_controller.h"
#include "stations/ice_cream_controller.h"
#include "stations/ice_cream_maker.h"
#include "stations/juice_controller.h"
#include "stations/pastry_controller.h"
#include "stations/soup_controller.h"

using bakery_test::Bakery;
using bakery_test::kFps;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kSoup = 1, kCake = 2, kJuice = 3, kIceCream = 4, kPastry = 7, kCone = 8, kFries = 9;

int shownPieces(Bakery& b, const std::string& stand) {
  GameObject* s = b.obj(stand);
  int n = 0;
  for (int i = 0; i < s->childCount(); ++i) {
    GameObject* c = s->child(i);
    if (c->name().find("Piece_") != std::string::npos && c->activeSelf()) ++n;
  }
  return n;
}

// Served to the customer, or refused: what came of a piece or glass carried there.
bool served(Bakery& b, const std::string& from, CustomerController* c) {
  size_t before = c->correctServedProduct.size();
  b.h.drag(from, b.name(c));
  b.h.step(10);
  return c->correctServedProduct.size() > before;
}

}  // namespace

// ---------------------------------------------------------------------------- cases

TEST(BakeryCases, PiecesAreTakenFromTheFrontAndGivenBackWhenRefused) {
  struct Case {
    const char* caseName;
    const char* stand;
    int product;
  };
  for (Case c : {Case{"CakeCase", "CakeStand", kCake}, Case{"PastryCase", "PastryStand", kPastry}}) {
    SCOPED_TRACE(c.caseName);
    // Both cases stand; then the customers want only the other case's product: a piece they
    // refuse comes back.
    Bakery b(13, {kCake, kPastry});
    Globals::Theme4_ProductList[12] = {c.product == kCake ? kPastry : kCake};
    auto& showcase = *b.comp<DisplayCase>(c.caseName);
    EXPECT_EQ(shownPieces(b, c.stand), 3);
    CustomerController* customer = b.customer();
    ASSERT_NE(customer, nullptr);
    EXPECT_FALSE(served(b, c.caseName, customer));
    EXPECT_EQ(showcase.counter, 0);
    EXPECT_EQ(shownPieces(b, c.stand), 3);
    EXPECT_EQ(b.h.findAllPrefix(c.product == kCake ? "Cake_" : "Pastry_").size(), 0u);

    // Held out, the front piece of the case is missing.
    b.h.press(c.caseName);
    b.h.step(3);
    EXPECT_EQ(showcase.counter, 1);
    EXPECT_FALSE(b.obj(std::string(c.stand == std::string("CakeStand") ? "Cake" : "Pastry") + "Piece_0")->activeSelf());
    b.h.release();
    b.h.step(3);
    EXPECT_EQ(showcase.counter, 0);
  }
}

TEST(BakeryCases, WhenAllPiecesAreOutTheNextPressOpensThePurchasePanel) {
  Bakery b(13, {kCake});
  auto& cake = *b.comp<CakeController>("CakeCase");
  for (int i = 0; i < 3; ++i) {
    CustomerController* c = b.customer();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(served(b, "CakeCase", c)) << i;
  }
  EXPECT_EQ(cake.counter, 3);
  EXPECT_EQ(shownPieces(b, "CakeStand"), 0);
  b.h.tap("CakeCase");
  GameObject* panel = b.obj("IngredientPurchasePanel");
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(cake.maxAvailable, 0);
  EXPECT_EQ(cake.counter, 0);
  EXPECT_TRUE(b.h.findAllPrefix("Cake_").empty());
  auto* shop = panel->getComponent<IngredientPurchaseController>();
  EXPECT_EQ(shop->componentName, "cake");
  EXPECT_FLOAT_EQ(shop->price, static_cast<float>(cake._price));
}

TEST(BakeryCases, PurchaseFillsACaseOnlyAsFarAsItsPiecesAndChargesWhatItAdded) {
  struct Case {
    const char* name;
    std::vector<const char*> buttons;  // pressed in turn, the panel reopened between
    int pieces;                        // the case then holds
    int charged;                       // pieces paid for
  };
  for (const Case& c :
       {Case{"one at a time while it holds at most 2", {"Buy", "Buy", "Buy", "Buy"}, 3, 3},
        Case{"a bunch of five", {"5"}, 5, 5},
        // The case shows six pieces: a bunch of ten fills it, and six are paid.
        Case{"a bunch of ten", {"10"}, 6, 6}, Case{"a bunch onto three", {"Buy", "Buy", "Buy", "5"}, 3, 3}}) {
    SCOPED_TRACE(c.name);
    Bakery b(13, {kCake});
    auto& cake = *b.comp<CakeController>("CakeCase");
    cake.counter = cake.maxAvailable;  // every piece has been served
    b.h.tap("CakeCase");
    GameObject* panel = b.obj("IngredientPurchasePanel");
    ASSERT_TRUE(panel->activeSelf());
    float coins = b.h.prefs().getFloat(keys::gameCoin);
    for (const char* button : c.buttons) {
      if (!panel->activeSelf()) b.h.tap("CakeCase");  // a bunch closes the panel
      b.h.clickButton(button);
    }
    EXPECT_EQ(cake.maxAvailable, c.pieces);
    EXPECT_EQ(shownPieces(b, "CakeStand"), c.pieces);
    EXPECT_FLOAT_EQ(b.h.prefs().getFloat(keys::gameCoin), coins - static_cast<float>(c.charged * cake._price));
  }
}

// ---------------------------------------------------------------------------- machines

TEST(BakeryMachines, AGlassIsMadeWaitsServesAndFreesItsMachine) {
  struct Case {
    const char* machine;
    const char* prefix;
    int product;
  };
  for (Case c : {Case{"JuiceMachine", "Juice_", kJuice}, Case{"IceCreamMaker", "IceCream_", kIceCream}}) {
    SCOPED_TRACE(c.machine);
    Bakery b(16, {c.product});
    auto& m = *b.comp<TimedMachine>(c.machine);
    CustomerController* customer = b.customer();
    ASSERT_NE(customer, nullptr);
    b.h.tap(c.machine);
    GameObject* glass = b.newest(c.prefix);
    ASSERT_NE(glass, nullptr);
    EXPECT_FALSE(m.isEmpty);
    EXPECT_TRUE(m.isOn);
    // While it is made it cannot be taken, and the machine takes no second tap.
    EXPECT_FALSE(served(b, glass->name(), customer));
    EXPECT_EQ(glass->transform().parentObject(), b.obj(c.machine));
    b.h.tap(c.machine);
    EXPECT_EQ(b.h.findAllPrefix(c.prefix).size(), 1u);
    b.seconds(m.processTime);
    EXPECT_FALSE(m.isOn);

    // Offered to a customer who wants something else, it goes back and waits.
    Vec3 rest = glass->transform().position();
    customer->customerNeeds = {kSoup - 1};
    EXPECT_FALSE(served(b, glass->name(), customer));
    EXPECT_EQ(glass->transform().position(), rest);
    EXPECT_EQ(glass->tag(), "sideRequest");
    customer->customerNeeds = {c.product - 1};
    EXPECT_TRUE(served(b, glass->name(), customer));
    EXPECT_TRUE(m.isEmpty);
    b.h.tap(c.machine);
    EXPECT_EQ(b.h.findAllPrefix(c.prefix).size(), 1u) << "a new glass";
  }
}

// ---------------------------------------------------------------------------- fries

TEST(BakeryFries, ABatchFillsEveryFreePlaceAndCountsItsPortions) {
  Bakery b(17, {kFries});
  auto& fryer = *b.comp<FrenchFryController>("FryMachine");
  // The levels' fryer has one place; the rule is shown on three (the shelf's places).
  fryer.emptyPositions = {{0.16f, 0.11f, -0.1f}, {0.54f, 0.11f, -0.1f}, {0.92f, 0.11f, -0.1f}};
  fryer.emptyPos = {true, true, true};
  b.h.tap("FryMachine");
  EXPECT_EQ(fryer.frying(), 1);
  b.seconds(fryer.processTime + 0.1f);
  EXPECT_EQ(b.h.findAllPrefix("FenchFry_").size(), 3u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 3) << "one per portion made";

  // A press with every place taken does nothing.
  b.h.tap("FryMachine");
  EXPECT_EQ(fryer.frying(), 0);

  // A served portion frees its place and is no longer counted; the next batch fills that
  // place alone.
  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(served(b, "FenchFry_1", c));
  EXPECT_TRUE(fryer.emptyPos[1]);
  EXPECT_EQ(MainGameController::ingredientsUnused, 2);
  b.h.tap("FryMachine");
  b.seconds(fryer.processTime + 0.1f);
  EXPECT_EQ(b.h.findAllPrefix("FenchFry_").size(), 3u);
  EXPECT_NE(b.obj("FenchFry_1"), nullptr);
  EXPECT_EQ(MainGameController::ingredientsUnused, 3);

  // Refused, a portion goes back to its place.
  c = b.customer();
  ASSERT_NE(c, nullptr);
  c->customerNeeds = {kCake - 1};
  Vec3 rest = b.obj("FenchFry_0")->transform().position();
  EXPECT_FALSE(served(b, "FenchFry_0", c));
  EXPECT_EQ(b.obj("FenchFry_0")->transform().position(), rest);
}

// The levels' fryer fries one portion at a time, so a player who fries for the customer in
// front of them ends the level with nothing left on the shelf: no waste.
TEST(BakeryFries, TheLevelsFryerMakesOnePortionABatchAndLeavesNoWaste) {
  Bakery b(17, {kFries});
  auto& fryer = *b.comp<FrenchFryController>("FryMachine");
  ASSERT_EQ(fryer.emptyPositions.size(), 1u);
  b.h.tap("FryMachine");
  b.seconds(1);
  b.h.tap("FryMachine");  // while frying: a second batch, which finds the place taken
  EXPECT_EQ(fryer.frying(), 2);
  b.seconds(fryer.processTime + 0.1f);
  EXPECT_EQ(fryer.frying(), 0);
  EXPECT_EQ(b.h.findAllPrefix("FenchFry_").size(), 1u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);
  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(served(b, "FenchFry_0", c));
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  EXPECT_TRUE(b.h.findAllPrefix("FenchFry_").empty());
}

// ---------------------------------------------------------------------------- racks

TEST(BakeryRack, AServedConeFreesItsPlaceAndATapRefillsIt) {
  Bakery b(2, {kCone});
  auto& rack = *b.comp<IceCreamController>("ConeRack");
  EXPECT_EQ(b.h.findAllPrefix("iceCream_").size(), 4u);
  // A tap on a full rack adds nothing.
  b.h.tap("ConeRack");
  EXPECT_EQ(b.h.findAllPrefix("iceCream_").size(), 4u);
  for (const char* cone : {"iceCream_0", "iceCream_2"}) {
    CustomerController* c = b.customer();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(served(b, cone, c)) << cone;
  }
  b.seconds(0.2f);
  EXPECT_TRUE(rack.emptyPos[0]);
  EXPECT_TRUE(rack.emptyPos[2]);
  EXPECT_EQ(b.h.findAllPrefix("iceCream_").size(), 2u);
  b.h.tap("ConeRack");
  EXPECT_NE(b.obj("iceCream_0"), nullptr) << "the lowest free place first";
  EXPECT_EQ(b.obj("iceCream_2"), nullptr);
  b.h.tap("ConeRack");
  EXPECT_NE(b.obj("iceCream_2"), nullptr);
  EXPECT_EQ(rack.firstEmpty(), -1);
}

// ---------------------------------------------------------------------------- soup

TEST(BakerySoup, APressPutsABowlOnTheFirstFreePlaceAtMostEveryHalfSecond) {
  Bakery b(12, {kSoup});
  auto& pot = *b.comp<SoupController>("SoupPot");
  b.h.tap("SoupPot");
  b.h.tap("SoupPot");  // 0.04 s later: the pot is still resting
  EXPECT_EQ(b.h.findAllPrefix("Soup").size() - 1, 1u) << "the pot itself is named Soup too";
  EXPECT_NE(b.obj("Soup0"), nullptr);
  b.seconds(0.5f);
  b.h.tap("SoupPot");
  b.seconds(0.5f);
  b.h.tap("SoupPot");
  ASSERT_NE(b.obj("Soup2"), nullptr) << "the bowl of place 2";
  EXPECT_EQ(b.obj("Soup2")->transform().localPosition(), pot.emptyPositions[2]);
  b.seconds(0.5f);
  b.h.tap("SoupPot");  // every place taken: nothing
  EXPECT_EQ(b.h.findAllPrefix("Soup").size() - 1, 3u);

  // Refused, a bowl goes back to its place; served (product 1), it frees it for the next press.
  CustomerController* c = b.customer();
  ASSERT_NE(c, nullptr);
  c->customerNeeds = {kCake - 1};
  Vec3 rest = b.obj("Soup1")->transform().position();
  EXPECT_FALSE(served(b, "Soup1", c));
  EXPECT_EQ(b.obj("Soup1")->transform().position(), rest);
  c->customerNeeds = {kSoup - 1};
  EXPECT_TRUE(served(b, "Soup1", c));
  b.seconds(0.1f);
  EXPECT_TRUE(pot.emptyPos[1]);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  b.seconds(0.5f);
  b.h.tap("SoupPot");
  EXPECT_NE(b.obj("Soup1"), nullptr);
}
