// The beach stations no level orders from, each added to the beach kitchen in a fixture whose
// customers all ask for a coconut (sea item 2): the fixture's station hands out coconuts too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "fixture_assets.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/grill_controller.h"
#include "stations/juice_mover.h"
#include "stations/product_mover.h"
#include "stations/rose_berry_handler.h"
#include "stations/slot_rack.h"
#include "stations/tea_controller.h"

using engine::GameObject;
using engine::Vec3;
using stations_test::FixtureAssets;

namespace {

constexpr int kFps = 50;
// Menu numbers count from one while a customer's correctServedProduct counts from zero, so a
// served coconut, 2 on the menu, is expected below as kCoconut - 1, that is 1.
constexpr int kCoconut = 2;
constexpr int kGrilledFish = 1;

// A beach kitchen with extra objects written as scene text and extra prefabs given as name and
// text pairs. The constructor does the loading, so a test starts with the level already running.
struct Fixture {
  // Must stay declared before h: members are built in this order, and h takes its options from a.
  // It also means the assets outlive the harness.
  FixtureAssets a;
  game::Harness h;
  // Level 3 unless another is given; its customers order coconuts (so the coconut rack stands)
  // unless another menu is given.
  Fixture(const std::string& objects, const std::vector<std::pair<std::string, std::string>>& prefabs,
          int startFrames = 200, int level = 3, std::vector<int> menu = {kCoconut})
      : a(objects, prefabs, "ThemeSeaBeach"), h(a.options()) {
    // Level and menu have to be in place before the load, because the menu decides which stations
    // stand.
    h.setLevel(2, level);
    // The list is indexed from zero, so level 3 replaces entry 2. A level below 1 would index
    // outside it.
    Globals::Theme2_ProductList[static_cast<size_t>(level - 1)] = std::move(menu);
    h.prefs().setString("gameMode", "CAREER");
    h.load("Fixture");
    // The default of 200 frames is 4 seconds of play. A test that must see the very first frames
    // passes 0 and lets the time pass itself.
    h.step(startFrames);
  }
  // Adding a half before the cast rounds to the nearest frame. 2.1 s gives 105 frames, where a
  // plain cast could lose one if the product came out just under 105.
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // Waits until at least n customers can be served at the same moment. When the time runs out it
  // returns what the last look found, perhaps fewer than n, so the caller has to check the size.
  std::vector<CustomerController*> seated(size_t n) {
    std::vector<CustomerController*> out;
    h.stepUntil(
        [&] {
          // Each look starts afresh. Without this the same customer would be added again every
          // frame, and one customer would soon pass for n.
          out.clear();
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            // Customers who already got something are left out, so a later call gives a new one
            // and a test can expect exactly one product in the list.
            if (c && c->isAbleToRecieve && !c->isLeaving && c->correctServedProduct.empty()) out.push_back(c);
          }
          return out.size() >= n;
        },
        90 * kFps);
    return out;
  }
  // Takes the last waiting customer in the scene's list, or null if nobody came in time. Tests
  // assert on it before use.
  CustomerController* customer() {
    auto c = seated(1);
    return c.empty() ? nullptr : c.back();
  }
};

// An item of the beach's own with the fixture's product.
std::pair<std::string, std::string> asCoconut(const std::string& name, const std::string& prefab,
                                              const std::string& component) {
  // The text builds on an existing prefab and overrides the productId of the named component. The
  // returned name is what the scene text refers to: "Milk" is reached as fixtures/Milk.
  return {name, "prefab: " + prefab + "\ncomponents:\n  " + component + ": {productId: sea_beach/2}\n"};
}

// ---------------------------------------------------------------------------- milk

TEST(SeaFixtures, AMilkPacketGoesToTheLastCustomerInReachAndIsUsedUpEitherWay) {
  Fixture f(R"(  - name: MilkCrate
    tag: milk
    position: [6, -2.4, 0]
    components:
      SpriteRenderer: {sprite: {sprite: sea/milk_crate}, sortingLayer: Station}
      BoxCollider: {size: [1.4, 0.9, 0.2]}
      AudioSource: {}
      MilkController: {milkPacket: {prefab: fixtures/Milk}, _sound: {sound: sfx/sea_milk}}
)",
            {asCoconut("Milk", "sea/items/MilkPacket", "MilkMover")});
  // Let go away from everyone, a packet is used up all the same: it is waste.
  f.h.drag("MilkCrate", "serverPlate_2");
  f.h.step(6);
  EXPECT_EQ(f.h.findPrefix("Milk_"), nullptr);
  // This 1 is the baseline for the end of the test, where the count must not have moved after a
  // second packet is served.
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);

  auto two = f.seated(2);
  ASSERT_GE(two.size(), 2u);
  // Between the two, within reach of both: the later in the scene's list takes it.
  Vec3 between = (two[0]->transform().position() + two[1]->transform().position()) * 0.5f;
  // The scan does not stop at the first match but overwrites it, so it ends on whichever of the
  // two comes later in the list.
  GameObject* later = nullptr;
  for (GameObject* g : engine::findAllWithTag("customer")) {
    if (g == &two[0]->gameObject() || g == &two[1]->gameObject()) later = g;
  }
  ASSERT_NE(later, nullptr);
  const float gap = Vec3::distance(two[0]->transform().position(), two[1]->transform().position());
  // The middle lies half the gap from each customer: 3 units apart means 1.5 from both. From a gap
  // of 4 up the case would not test a choice between two, so the test stops here.
  ASSERT_LT(gap / 2, 2.0f) << "both within reach of the middle";
  f.h.press("MilkCrate");
  f.h.step();
  f.h.dragTo(between);
  f.h.step(6);
  EXPECT_EQ(later->getComponent<CustomerController>()->correctServedProduct, std::vector<int>{kCoconut - 1});
  EXPECT_EQ(f.h.findPrefix("Milk_"), nullptr);
  EXPECT_EQ(MainGameController::ingredientsUnused, 1) << "the served packet is no waste";
}

// ---------------------------------------------------------------------------- tea machine

TEST(SeaFixtures, TheTeaMachineMakesOneGlassAtATimeAndIsFreeOnceItIsServed) {
  Fixture f(R"(  - name: TeaMachine
    tag: sideRequest
    position: [6.2, -2.1, 0]
    components:
      SpriteRenderer: {sprite: {sprite: sea/tea_machine}, sortingLayer: Station}
      BoxCollider: {size: [1.2, 1.6, 0.2]}
      AudioSource: {}
      TeaController:
        TeaGlass: {prefab: sea/items/TeaGlass}
        InitPos: [0, -0.4, -0.1]
        processTime: 2
        processSfx: {sound: sfx/sea_tea_machine}
        afterSprite: {sprite: sea/tea_glass_full}
        machineLight: {ref: TeaMachine/Light}
        gfx: {ref: TeaMachine/Drip}
        productId: sea_beach/2
    children:
      - name: Light
        position: [0.3, 0.15, -0.02]
        components:
          SpriteRenderer: {sprite: {sprite: sea/light_on}, size: [0.2, 0.2], sortingLayer: Station, sortingOrder: 2}
      - name: Drip
        position: [0, -0.58, -0.02]
        components:
          SpriteRenderer: {sprite: {sprite: sea/tea_drip}, size: [0.1, 0.36], sortingLayer: Station, sortingOrder: 1}
)",
            {});
  auto* machine = f.h.find("TeaMachine")->getComponent<TeaController>();
  EXPECT_FALSE(f.h.find("TeaMachine/Light")->activeSelf());
  // A tap on the machine's top, above the glass it will hold.
  const Vec3 top = f.h.find("TeaMachine")->transform().position() + Vec3{0, 0.5f, 0};
  f.h.tap(top);
  // The same glass is followed through the whole test: filled, dragged away in vain, then served.
  GameObject* glass = machine->newTea();
  ASSERT_NE(glass, nullptr);
  EXPECT_TRUE(f.h.find("TeaMachine/Light")->activeSelf());
  EXPECT_TRUE(f.h.find("TeaMachine/Drip")->activeSelf());
  // A glass counts as unused from the moment it is started. Serving it takes the count back to 0
  // at the end.
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);
  f.h.tap(top);
  EXPECT_EQ(f.h.findAllPrefix("Tea_").size(), 1u) << "it holds one glass at a time";
  // A little over the processTime of 2 set in the scene text: 105 frames against 100.
  f.seconds(2.1f);
  EXPECT_FALSE(f.h.find("TeaMachine/Light")->activeSelf());

  CustomerController* c = f.customer();
  ASSERT_NE(c, nullptr);
  // Read before the first drag, since it is the place the glass must return to when nobody takes
  // it.
  Vec3 place = glass->transform().position();
  f.h.drag(glass->name(), "serverPlate_2");  // nobody there: back in the machine
  EXPECT_EQ(glass->transform().position(), place);
  f.h.drag(glass->name(), c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{kCoconut - 1});
  EXPECT_TRUE(machine->isEmpty);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

// ---------------------------------------------------------------------------- juicers

TEST(SeaFixtures, EachFruitGoesOnlyIntoItsOwnJuicer) {
  std::string objects;
  // The three lists run in parallel: entry 0 of tags and looks belongs to the apple, entry 1 to
  // the pomegranate. A new fruit needs an entry in each.
  const std::vector<std::pair<const char*, float>> kinds = {{"Apple", 3.0f}, {"Pomegranate", 6.0f}};
  const char* tags[] = {"appleJuiceMaker", "pomgrnateJuiceMaker"};
  const char* looks[] = {"apple", "pomegranate"};
  std::vector<std::pair<std::string, std::string>> prefabs;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string n = kinds[i].first, x = std::to_string(kinds[i].second);
    // Each juicer gets its basket 1.3 to the right and 0.7 lower, so the apple pair stands at 3.0
    // and 4.3 and the pomegranate pair at 6.0 and 7.3. The namePrefix makes the fruit findable as
    // "Apple_" or "Pomegranate_" later on.
    objects += "  - name: " + n + "Juicer\n    tag: " + tags[i] + "\n    position: [" + x +
               ", -2.0, 0]\n    components:\n      SpriteRenderer: {sprite: {sprite: sea/juicer_" + looks[i] +
               "}, sortingLayer: Station}\n      BoxCollider: {size: [1.2, 1.5, 0.2]}\n      AudioSource: {}\n"
               "      CoffeeMakerController: {processSfx: {sound: sfx/sea_juicer_" +
               looks[i] + "}}\n  - name: " + n + "Basket\n    tag: sideRequest\n    position: [" +
               std::to_string(kinds[i].second + 1.3f) +
               ", -2.7, 0]\n    components:\n      BoxCollider: {size: [1.2, 0.9, 0.2]}\n"
               "      JuiceHandler: {myObject: {prefab: fixtures/" +
               n + "}, namePrefix: " + n + "_}\n";
    prefabs.push_back(asCoconut(n, "sea/items/" + n + "Fruit", "JuiceMover"));
  }
  Fixture f(objects, prefabs);
  // An apple let go on the pomegranate press measures only its own juicer, 3 units away: gone.
  f.h.drag("AppleBasket", "PomegranateJuicer");
  f.h.step(2);
  EXPECT_EQ(f.h.findPrefix("Apple_"), nullptr);
  // Unlike a milk packet, a fruit let go in the wrong place is not counted as waste.
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);

  for (const auto& [n, x] : kinds) {
    SCOPED_TRACE(n);
    const std::string name = n;
    f.h.drag(name + "Basket", name + "Juicer");
    GameObject* fruit = f.h.findPrefix(name + "_");
    ASSERT_NE(fruit, nullptr);
    // Being a child of the juicer is the sign that the machine accepted the fruit.
    EXPECT_EQ(fruit->transform().parentObject(), f.h.find(name + "Juicer"));
    f.seconds(5.1f);
    // No new object appears for the juice: the fruit itself turns into the glass, so the same
    // pointer is checked and then dragged to the customer.
    auto* glass = fruit->getComponent<JuiceMover>();
    EXPECT_TRUE(glass->isProcessed);
    CustomerController* c = f.customer();
    ASSERT_NE(c, nullptr);
    f.h.drag(fruit->name(), c->gameObject().name());
    EXPECT_EQ(c->correctServedProduct, std::vector<int>{kCoconut - 1});
    f.seconds(0.2f);
  }
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

// ---------------------------------------------------------------------------- lollipops

TEST(SeaFixtures, TheLollipopStandGrowsANewLollipopInTheLowestEmptyHoleOneAFrame) {
  Fixture f(R"(  - name: LollipopStand
    position: [6.2, -2.4, 0]
    components:
      SpriteRenderer: {sprite: {sprite: sea/lollipop_stand}, sortingLayer: Station}
      LollypopHandlar:
        lollypopList: [{prefab: fixtures/Coral}, {prefab: fixtures/Turquoise}, {prefab: fixtures/Yellow}]
        itemPositions: [[-0.3, 0.41, -0.1], [0, 0.35, -0.1], [0.3, 0.41, -0.1]]
        emptyIndex: [true, true, true]
)",
            {asCoconut("Coral", "sea/items/LollipopCoral", "LollypopController"),
             asCoconut("Turquoise", "sea/items/LollipopTurquoise", "LollypopController"),
             asCoconut("Yellow", "sea/items/LollipopYellow", "LollypopController")},
            0);
  // The scene names the component LollypopHandlar, but it is reached here as a SlotRack, whose
  // emptyPos holds true for an empty hole.
  auto* stand = f.h.find("LollipopStand")->getComponent<SlotRack>();
  // Every hole empty at the start: one a frame, the lowest first, each growing from nothing.
  for (int hole = 0; hole < 3; ++hole) {
    f.h.step();
    // Looks at all three holes after each frame: only Lollypop0 after the first, 0 and 1 after the
    // second, all three after the last. This catches a stand that fills too fast as well as one
    // that fills in the wrong order.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(f.h.find("Lollypop" + std::to_string(k)) != nullptr, k <= hole) << "frame " << hole << " hole " << k;
    }
  }
  GameObject* first = f.h.find("Lollypop0");
  EXPECT_LT(first->transform().localScale().y, 0.5f);
  f.seconds(0.6f);
  EXPECT_FLOAT_EQ(first->transform().localScale().y, 1.0f);

  // Served, a lollipop's hole grows a new one in the next frame.
  f.seconds(4);
  CustomerController* c = f.customer();
  ASSERT_NE(c, nullptr);
  // Kept only to compare addresses below. After the serve the object may be gone, so it must not
  // be read through this pointer.
  GameObject* served = f.h.find("Lollypop1");
  f.h.drag("Lollypop1", c->gameObject().name());
  ASSERT_EQ(c->correctServedProduct, std::vector<int>{kCoconut - 1});
  f.h.step();
  EXPECT_EQ(stand->emptyPos, (std::vector<bool>{false, false, false}));
  // The new lollipop takes the name of the served one, and both may exist for a moment. The last
  // match is therefore taken as the newest and must differ from the served one.
  auto inHole = f.h.findAllPrefix("Lollypop1");
  ASSERT_FALSE(inHole.empty());
  EXPECT_NE(inHole.back(), served);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

// ---------------------------------------------------------------------------- rose berries

// A tray of three fills all its places after the third berry is served; one of two places,
// once both are served (the third serve would never come).
TEST(SeaFixtures, TheRoseBerryTrayRefillsAfterEveryThirdServeOrOnceItIsEmpty) {
  for (int places : {3, 2}) {
    SCOPED_TRACE(std::to_string(places) + " places");
    std::string slots = places == 3 ? "[[-0.45, 0.2, -0.1], [0, 0.2, -0.1], [0.45, 0.2, -0.1]]"
                                    : "[[-0.3, 0.2, -0.1], [0.3, 0.2, -0.1]]";
    Fixture f(R"(  - name: RoseBerryTray
    position: [6.2, -2.6, 0]
    components:
      SpriteRenderer: {sprite: {sprite: sea/roseberry_tray}, sortingLayer: Station}
      RoseBerryHandler: {roseBerry: {prefab: sea/items/RoseBerry}, productId: sea_beach/2, emptyPositions: )" +
                  slots + "}\n",
              {});
    auto* tray = f.h.find("RoseBerryTray")->getComponent<RoseBerryHandler>();
    // In emptyPos false means occupied, so a full tray is a list of false, one for each place.
    std::vector<bool> full(static_cast<size_t>(places), false);
    EXPECT_EQ(tray->emptyPos, full);
    for (int k = 0; k < places; ++k) {
      CustomerController* c = f.customer();
      ASSERT_NE(c, nullptr);
      const std::string berry = "Roseberry" + std::to_string(k);
      f.h.drag(berry, c->gameObject().name());
      ASSERT_EQ(c->correctServedProduct, std::vector<int>{kCoconut - 1}) << berry;
      f.seconds(0.2f);
      // The last serve is left out because it sets off the refill. With three places the check
      // runs after the first and second berry, with two only after the first.
      if (k + 1 < places) {
        EXPECT_TRUE(tray->emptyPos[static_cast<size_t>(k)]) << "stays empty until the refill";
      }
    }
    EXPECT_EQ(tray->emptyPos, full) << "all refilled at once";
    // The count also shows that no served berry lingers and no place was filled twice.
    EXPECT_EQ(f.h.findAllPrefix("Roseberry").size(), static_cast<size_t>(places));
  }
}

}  // namespace

namespace {

// The fried lobster, the one seafood kind no beach level asks for: from its ice box (added to
// the shelf) onto a grill, fried, onto a plate, which frees the grill; left alone, it burns.
TEST(SeaFixtures, ALobsterTailFriesOnTheGrillAndFreesItWhenPlated) {
  Fixture f(R"(  - prefab: sea/dispensers/LobsterFryBox
    position: [2.15, -4.1, 0]
)",
            {}, 200, 2, {kCoconut, kGrilledFish});  // grilled fish on the menu: a grill stands
  f.h.prefs().setInt("tracebinalert", 1);
  f.h.drag("IngredientLobsterFry", "Grill_1");
  // The name tells the state: "LobsterFry-RAW" while raw, "LobsterFry_" once fried. The two
  // prefixes do not match each other, so the later search cannot find a raw tail.
  GameObject* tail = f.h.findPrefix("LobsterFry-RAW");
  ASSERT_NE(tail, nullptr);
  auto* grill = f.h.find("Grill_1")->getComponent<GrillController>();
  EXPECT_FALSE(grill->isEmpty);
  f.seconds(GrillController::grillTimer + 0.2f);
  GameObject* fried = f.h.findPrefix("LobsterFry_");
  ASSERT_NE(fried, nullptr);
  f.h.drag(fried->name(), "serverPlate_1");
  auto* plate = f.h.find("serverPlate_1")->getComponent<PlateController>();
  EXPECT_EQ(plate->deliveredProduct, std::vector<int>{3});
  EXPECT_TRUE(grill->isEmpty);
  EXPECT_FALSE(grill->isOn);

  // A second tail on the same grill, which also shows that the grill really takes food again after
  // the first was plated.
  f.h.drag("IngredientLobsterFry", "Grill_1");
  // Burning needs the frying time and then the whole keep-warm time. The extra half second, 25
  // frames, carries the test past the change.
  f.seconds(GrillController::grillTimer + GrillController::grillKeepWarmTimer + 0.5f);
  auto burnt = engine::findAllWithTag("overburnedIngredient");
  // Exactly one, as the first tail left the grill in time. It makes sure that burnt[0] is the tail
  // left alone.
  ASSERT_EQ(burnt.size(), 1u);
  EXPECT_EQ(burnt[0]->getComponent<engine::SpriteRenderer>()->sprite,
            burnt[0]->getComponent<ProductMover>()->beforeAfterSprt[2]);
}

}  // namespace
