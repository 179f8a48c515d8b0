// The station blocks, each through a small fixture: the restaurant's real scene with one
// fixture station added (its prefab written here), played like a player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "fixture_assets.h"
#include "levelplay/customer_controller.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/cook_and_serve_mover.h"
#include "stations/direct_delivery_item.h"
#include "stations/ingredients_controller.h"
#include "stations/slot_rack.h"
#include "stations/station_processor.h"
#include "stations/tako_shell_controller.h"
#include "stations/timed_machine.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;

using stations_test::FixtureAssets;

game::HarnessOptions at(const FixtureAssets& a) { return a.options(); }

// A restaurant level whose customers all order `orders`, past its target pop-up.
void start(game::Harness& h, int level, std::vector<int> orders) {
  h.setLevel(1, level);
  Globals::Theme1_ProductList[static_cast<size_t>(level - 1)] = std::move(orders);
  h.prefs().setInt("tracebinalert", 1);
  h.load("Fixture");
  h.step(200);
}

CustomerController* seatedCustomer(game::Harness& h) {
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

// A cola ready to be handed over (product 6 of the restaurant).
const char* kCola = R"(name: Cola
tag: sideRequest
components:
  SpriteRenderer: {sprite: {sprite: dish/cola}, size: [0.8, 0.8], sortingLayer: Item}
  BoxCollider: {size: [0.8, 0.8, 0.2]}
  DirectDeliveryItem: {productId: restaurant/Cola, carryOffset: [-0.8, 0.8, -1.1]}
)";

// ---------------------------------------------------------------------------- dispenser

// The press tag is the dispenser's own: a jar tagged "pepper" answers to it, and the item it
// gives is named and counted as its template says.
TEST(Blocks, DispenserAnswersToThePressTagItsTemplateGives) {
  FixtureAssets a(R"(  - name: PepperJar
    tag: pepper
    position: [5, -2.5, 0]
    components:
      BoxCollider: {size: [0.9, 1.1, 0.2]}
      StationDispenser: {item: {prefab: items/Spice}, pressTag: pepper, namePrefix: pepper_, wasteOnTake: 2}
  - name: WrongJar
    tag: pepper
    position: [7, -2.5, 0]
    components:
      BoxCollider: {size: [0.9, 1.1, 0.2]}
      StationDispenser: {item: {prefab: items/Spice}, namePrefix: wrong_}
)",
                  {});
  game::Harness h(at(a));
  start(h, 2, {1});
  const int waste = MainGameController::ingredientsUnused;
  h.press("PepperJar");
  h.step();
  GameObject* pinch = h.findPrefix("pepper_");
  ASSERT_NE(pinch, nullptr);
  EXPECT_TRUE(IngredientsController::itemIsInHand);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 2);
  h.release();
  h.step(2);
  // Its press tag is "ingredient": a jar tagged otherwise gives nothing.
  h.tap("WrongJar");
  EXPECT_EQ(h.findPrefix("wrong_"), nullptr);
}

// ---------------------------------------------------------------------------- stocked dispenser

// Every stocked station is refilled through one counter: the panel shows the station's stock
// and adds what is bought to it, whatever kind of station it is.
TEST(Blocks, StockedDispensersAreRefilledThroughOneCounter) {
  struct Case {
    const char* station;
    int level;
    int product;
  } cases[] = {{"IngredientBottomBun", 2, 1}, {"TakoShellTray", 15, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    game::Harness h;
    h.setLevel(1, c.level);
    Globals::Theme1_ProductList[static_cast<size_t>(c.level - 1)] = {c.product};
    h.load("ThemeRestaurent");
    h.step(200);
    h.prefs().setFloat("gameCoin", 30);
    auto* stock = h.find(c.station)->getComponent<StockedDispenser>();
    ASSERT_NE(stock, nullptr);
    stock->availableItemsCount = 0;
    h.tap(c.station);
    GameObject* panel = h.find("IngredientPurchasePanel");
    ASSERT_TRUE(panel->activeInHierarchy());
    engine::Label& counter = *panel->getComponent<IngredientPurchaseController>()->counter;
    EXPECT_EQ(counter.text, "0");
    h.clickButton("Buy");
    EXPECT_EQ(stock->availableItemsCount, 1);
    EXPECT_EQ(counter.text, "1");
    EXPECT_EQ(h.prefs().getFloat("gameCoin"), 25.0f);
  }
}

// A stock list must give every level its starting stock.
TEST(Blocks, AStockListShortOfALevelIsRefused) {
  game::Harness h;
  try {
    h.engine().loader().loadText(
        "T", "objects:\n  - name: Box\n    components:\n      TakoShellController: {_maxAvailableItem: [6, 6]}\n",
        "T.yaml");
    ADD_FAILURE() << "accepted";
  } catch (const engine::LoadError& e) {
    EXPECT_EQ(e.line(), 4) << e.what();
    EXPECT_NE(std::string(e.what()).find("30 entries, not 2"), std::string::npos) << e.what();
  }
}

// ---------------------------------------------------------------------------- processor

// A cook-and-serve item is not tied to the grill: this one cooks on a hot plate of its own
// tag, never burns, and goes onto an empty plate with the IDs its template names.
TEST(Blocks, CookAndServeOnAnyProcessorWithBurningOff) {
  FixtureAssets a(R"(  - name: HotPlate
    tag: hotplate
    position: [5.5, -2.2, 0]
    components:
      SpriteRenderer: {sprite: {sprite: stations/hotdog_grill}, sortingLayer: Station}
      BoxCollider: {size: [1.7, 1.1, 0.2]}
      AudioSource: {}
      HotDogPanController: {}
  - name: SkewerTray
    tag: ingredient
    position: [3, -2.5, 0]
    components:
      BoxCollider: {size: [1.2, 0.8, 0.2]}
      StationDispenser: {item: {prefab: fixtures/Skewer}, namePrefix: Skewer_}
)",
                  {{"Skewer", R"(name: Skewer
tag: rawIngredient
components:
  SpriteRenderer: {sprite: {sprite: food/paneer_raw}, size: [1.2, 0.5], sortingLayer: Item}
  BoxCollider: {size: [1.2, 0.5, 0.2]}
  CookAndServeMover:
    processorTag: hotplate
    onProcessor: {at: [0, 0.1, -0.2]}
    burns: false
    plateIds: {product: restaurant/PaneerTikka}
)"}});
  game::Harness h(at(a));
  start(h, 2, {1});
  auto* plate = h.find("serverPlate_1")->getComponent<PlateController>();
  auto* hotPlate = h.find("HotPlate")->getComponent<StationProcessor>();
  h.drag("SkewerTray", "HotPlate");
  GameObject* skewer = h.findPrefix("Skewer_");
  ASSERT_NE(skewer, nullptr);
  auto* mover = skewer->getComponent<CookAndServeMover>();
  EXPECT_TRUE(mover->isProcessing);
  EXPECT_FALSE(hotPlate->isEmpty);
  h.step(static_cast<int>(3.2f * kFps));
  EXPECT_TRUE(mover->isProcessed);
  EXPECT_EQ(skewer->tag(), "ingredient");
  h.step(20 * kFps);  // left alone far longer than anything takes to burn
  EXPECT_FALSE(mover->isOverburned);
  h.drag(skewer->name(), "serverPlate_1");
  EXPECT_EQ(plate->deliveredProduct, (std::vector<int>{11, 9}));
  EXPECT_EQ(skewer->tag(), "deliveryQueueItem");
  EXPECT_TRUE(hotPlate->isEmpty);
}

// ---------------------------------------------------------------------------- direct delivery

// Carried at its template's offset; refused, it goes back to its place; taken, it goes.
TEST(Blocks, DirectDeliveryItemCarriedAtItsOffsetAndSentBackWhenRefused) {
  FixtureAssets a(R"(  - prefab: fixtures/Cola
    position: [5, -2.5, 0]
)",
                  {{"Cola", kCola}});
  game::Harness h(at(a));
  start(h, 2, {5});  // everybody wants a coffee
  CustomerController* c = seatedCustomer(h);
  ASSERT_NE(c, nullptr);
  GameObject* cola = h.find("Cola");
  h.press("Cola");
  h.step();
  h.move(Vec3{2, -1, 0});
  h.step();
  EXPECT_NEAR(cola->transform().position().x, 1.2f, 1e-3f);
  EXPECT_NEAR(cola->transform().position().y, -0.2f, 1e-3f);
  EXPECT_EQ(cola->tag(), "deliverySideRequest");
  h.dragTo(c->transform().position());
  EXPECT_EQ(cola->transform().position(), (Vec3{5, -2.5f, 0}));
  EXPECT_EQ(cola->tag(), "sideRequest");
  EXPECT_TRUE(c->correctServedProduct.empty());
}

// ---------------------------------------------------------------------------- rack

// A rack starts full, a served item frees its slot, and a tap refills the lowest empty slot.
TEST(Blocks, RackRefillsItsServedSlotsOnATapLowestFirst) {
  FixtureAssets a(R"(  - name: ColaRack
    tag: sideRequest
    position: [5, -2.6, 0]
    components:
      BoxCollider: {size: [3.2, 0.3, 0.2]}
      SlotRack:
        item: {prefab: fixtures/Cola}
        namePrefix: Cola_
        emptyPositions: [[-1.2, 0.6, -0.1], [0, 0.6, -0.1], [1.2, 0.6, -0.1]]
)",
                  {{"Cola", kCola}});
  game::Harness h(at(a));
  start(h, 2, {6});  // everybody wants a cola
  auto* rack = h.find("ColaRack")->getComponent<SlotRack>();
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{false, false, false}));
  ASSERT_NE(h.find("Cola_2"), nullptr);

  for (const char* served : {"Cola_2", "Cola_0"}) {
    CustomerController* c = seatedCustomer(h);
    ASSERT_NE(c, nullptr);
    h.drag(served, c->gameObject().name());
    EXPECT_EQ(c->correctServedProduct, std::vector<int>{5}) << served;
    h.step(static_cast<int>(0.2f * kFps));
  }
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(h.find("Cola_0"), nullptr);

  h.tap("ColaRack");
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{false, false, true}));
  ASSERT_NE(h.find("Cola_0"), nullptr);
  h.tap("ColaRack");
  h.tap("ColaRack");  // full: nothing more
  EXPECT_EQ(rack->emptyPos, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(h.findAllPrefix("Cola_").size(), 3u);
}

// ---------------------------------------------------------------------------- timed machine

// Tapped, the machine makes one item, works on it, and holds the result until it is served;
// meanwhile it takes no other, and the result cannot be picked up before it is done.
TEST(Blocks, TimedMachineTakesOneItemWorksAndHoldsTheResult) {
  FixtureAssets a(R"(  - name: ColaMachine
    tag: sideRequest
    position: [5, -2.2, 0]
    components:
      BoxCollider: {size: [1.3, 1.7, 0.2]}
      AudioSource: {}
      TimedMachine: {item: {prefab: fixtures/Cola}, namePrefix: Glass_, processTime: 2, holdAt: [0, -0.5, -0.1]}
)",
                  {{"Cola", kCola}});
  game::Harness h(at(a));
  start(h, 2, {6});
  auto* machine = h.find("ColaMachine")->getComponent<TimedMachine>();
  h.tap("ColaMachine");
  GameObject* glass = h.findPrefix("Glass_");
  ASSERT_NE(glass, nullptr);
  EXPECT_TRUE(machine->isOn);
  EXPECT_FALSE(machine->isEmpty);
  h.tap("ColaMachine");
  EXPECT_EQ(h.findAllPrefix("Glass_").size(), 1u) << "a busy machine takes no other";

  // Not done yet: the glass cannot be picked up.
  h.press(glass->name());
  h.step();
  h.move(Vec3{2, 0, 0});
  h.step();
  EXPECT_EQ(glass->tag(), "sideRequest");
  EXPECT_EQ(glass->transform().localPosition(), (Vec3{0, -0.5f, -0.1f}));
  h.release();
  h.step(2 * kFps);
  EXPECT_FALSE(machine->isOn);
  EXPECT_FALSE(machine->isEmpty) << "it holds the result";

  CustomerController* c = seatedCustomer(h);
  ASSERT_NE(c, nullptr);
  h.drag(glass->name(), c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{5});
  EXPECT_TRUE(machine->isEmpty);
  h.step(static_cast<int>(0.2f * kFps));
  h.tap("ColaMachine");
  EXPECT_EQ(h.findAllPrefix("Glass_").size(), 1u) << "empty again, it makes the next";
}

}  // namespace
