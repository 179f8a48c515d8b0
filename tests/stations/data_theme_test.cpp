// A theme made of data alone: a fifth theme's record (its catalogue and its line in the list of
// themes), its play scene, customers, products and stations, all from station kinds the game
// already has and no class of its own. It loads, its stations stand by what its levels order,
// and a level is played to its end.
#include <gtest/gtest.h>

#include <string>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "fixture_assets.h"
#include "levelplay/main_game_controller.h"
#include "scene_hands.h"
#include "stations/timed_machine.h"

namespace {

using stations_test::FixtureAssets;

// The separator goes before each item but the first, so repeated("30", 3) gives "30, 30, 30". A
// count of zero gives an empty string.
std::string repeated(const std::string& item, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? ", " : "") + item;
  return s;
}

// The product names here are the ones the order lines, the stations' serves lists and the prefabs'
// product IDs (cafe/Juice, cafe/Cone) refer to, so a rename has to be made in all of them.
std::string cafeCatalogue() {
  std::string s = R"(# A juice and cone stand: everything is handed straight to the customer.
plateMatch: byCount
customers: {walkInHeight: 2.0, handedOverUsesWaste: false}
bubble:
  handed: {templateScale: 0.5}
dispensers: {placing: inScene, rawItems: none}
ingredients: []
products:
  - {id: 1, name: Juice, price: 16, sideRequest: true}
  - {id: 2, name: Cone, price: 18, sideRequest: true}
servedCounters:
  conesserved: [Cone]
orders:
)";
  // Level 1 leaves the cone out so that the test can see a station stay hidden; from level 2 on
  // both are ordered.
  for (int level = 1; level <= 30; ++level) s += level == 1 ? "  - [Juice]\n" : "  - [Juice, Cone]\n";
  return s;
}

// A YAML list with one entry per level; its 30 matches the 30 order lines that cafeCatalogue
// writes.
std::string perLevel(const std::string& v) { return "[" + repeated(v, 30) + "]"; }

// The raw string is cut wherever a per-level list is put in, and its indentation is YAML
// structure, so it must not be reformatted. Each level has two customers and a target of 30, which
// two juices at 16 already pass.
std::string cafeScene() {
  return R"(objects:
  - name: Main Camera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      Camera: {orthographicSize: 5, depth: 0, backgroundColor: "#F7C6D6"}
  - name: UI Camera
    layer: UI
    position: [0, 0, -10]
    components:
      Camera: {orthographicSize: 1, ui: true, depth: 1, clear: false}
  - name: GameController
    tag: GameController
    components:
      MainGameController:
        targetCoin: )" +
         perLevel("30") + R"(
        availableLevelTime: )" +
         perLevel("120") + R"(
        maxCustomerAvailable: )" +
         perLevel("2") + R"(
        customerGap: )" +
         perLevel("3") + R"(
        isTimeModeList: )" +
         perLevel("false") + R"(
        customers: [{prefab: cafe/Customer}]
        seatPositions: [[-3.3, 2, 0], [0, 2, 0], [3.3, 2, 0]]
        availableSeatForCustomers: [true, true, true]
        gameWinPanel: {ref: LevelHUD/GameWinPanel}
        gameLoosePanel: {ref: LevelHUD/GameLoosePanel}
        pausePanel: {ref: LevelHUD/PausePanel}
        TargetPopUp: {ref: LevelHUD/TargetPopUp}
        gameCharacter: {ref: LevelHUD/GameCharacter}
        wall: {ref: LevelHUD/Wall}
        scoreLable: {ref: LevelHUD/ScorePanel/Coins/Score}
        targetLable: {ref: LevelHUD/ScorePanel/Coins/Target}
        timeTextLable: {ref: LevelHUD/ScorePanel/Clock/Time}
        customerCounterLable: {ref: LevelHUD/ScorePanel/Customers/Count}
        levelNoLable: {ref: LevelHUD/ScorePanel/Level/Number}
      AudioSource: {}
  # The kinds of station are the game's own, named in data.
  - name: JuiceMachine
    tag: sideRequest
    position: [-3, -1, 0]
    components:
      ServeReadyMachine: {item: {prefab: cafe/JuiceGlass}, holdAt: [0, -0.3, -0.1], processTime: 2, namePrefix: Juice_}
      RestaurantMachineHide: {serves: [cafe/Juice]}
      SpriteRenderer: {sprite: {sprite: bakery/juice_machine}, sortingLayer: Station}
      BoxCollider: {size: [1.3, 1.8, 0.2]}
      AudioSource: {}
  - name: ConeRack
    tag: sideRequest
    position: [3, -1, 0]
    components:
      SlotRack: {item: {prefab: cafe/Cone}, emptyPositions: [[-0.4, 0.25, -0.02], [0.4, 0.25, -0.02]], refill: tap, namePrefix: cone_}
      RestaurantMachineHide: {serves: [cafe/Cone]}
      SpriteRenderer: {sprite: {sprite: bakery/icecream_rack}, sortingLayer: Station}
      BoxCollider: {size: [1.8, 0.9, 0.2]}
  - prefab: LevelHUD
  - prefab: ButtonSoundObject
)";
}

// A level of the cafe, loaded and past its pop-up. The assets must outlive it, since the harness
// reads them from the fixture's directory, which is deleted with the fixture.
struct Cafe : stations_test::SceneHands {
  explicit Cafe(const FixtureAssets& a, int level) : SceneHands(a.options()) {
    // Globals are static and may hold what an earlier test left, so they are cleared before the
    // level is chosen, not after.
    Globals::reset();
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.setLevel(5, level);
    h.load("FixtureCafe");
    h.step(4 * kFps);  // the target pop-up
  }
  // Runs even when an ASSERT leaves the test early, so no state reaches the next level or test.
  ~Cafe() { Globals::reset(); }
};

// Must run before a Cafe is made, because the harness loads these files by name.
void writeCafe(const FixtureAssets& a) {
  // The line is added at the end because a theme's place in the list gives its number: after the
  // four staged themes it is theme 5, the one Cafe asks for. The write replaces the link with a
  // file of its own, so the staged list is untouched.
  a.write("catalogue/themes.yaml",
          FixtureAssets::staged("catalogue/themes.yaml") +
              "- {catalogue: cafe, name: ThemeName.Bakery, map: BakeryThemeLevel, play: FixtureCafe}\n");
  a.write("catalogue/cafe.yaml", cafeCatalogue());
  a.write("scenes/FixtureCafe.yaml", cafeScene());
  a.write("prefabs/cafe/products/Juice.yaml",
          "name: Juice\nscale: 0.6\ncomponents:\n  ProductManager: {product: cafe/Juice}\n"
          "  SpriteRenderer: {sprite: {sprite: bakery/order_juice}, size: [1, 1], sortingLayer: Item}\n");
  a.write("prefabs/cafe/products/Cone.yaml",
          "name: Cone\nscale: 0.6\ncomponents:\n  ProductManager: {product: cafe/Cone}\n"
          "  SpriteRenderer: {sprite: {sprite: bakery/icecream_cone}, size: [1, 1], sortingLayer: Item}\n");
  // The anchor gives both lists the same products in the same order. That order counts from zero
  // in customerNeeds: Juice is 0 and Cone is 1.
  a.write("prefabs/cafe/Customer.yaml",
          "prefab: Customer_1\ncomponents:\n  CustomerController:\n"
          "    availableProducts: &products [{prefab: cafe/products/Juice}, {prefab: cafe/products/Cone}]\n"
          "    availableProductsToShow: *products\n");
  // The glass starts with the empty picture and names the full one as its afterSprite.
  a.write("prefabs/cafe/JuiceGlass.yaml",
          "name: JuiceGlass\ntag: sideRequest\ncomponents:\n"
          "  SpriteRenderer: {sprite: {sprite: bakery/juice_glass_empty}, sortingLayer: Item}\n"
          "  BoxCollider: {size: [0.5, 0.75, 0.2]}\n"
          "  ServeReadyGlass: {productId: cafe/Juice, afterSprite: {sprite: bakery/juice_glass_full}}\n");
  a.write("prefabs/cafe/Cone.yaml",
          "name: Cone\ntag: sideRequest\ncomponents:\n"
          "  SpriteRenderer: {sprite: {sprite: bakery/icecream_cone}, sortingLayer: Item, sortingOrder: 1}\n"
          "  BoxCollider: {size: [0.4, 0.8, 0.2]}\n"
          "  DirectDeliveryItem: {productId: cafe/Cone, carryOffset: [-0.8, 0.8, -1.1]}\n");
}

TEST(DataTheme, AFifthThemeOfDataAloneLoadsAndPlaysALevel) {
  // No extra objects or prefabs are passed: only the linked copy of the assets is wanted, and
  // writeCafe fills in the rest.
  FixtureAssets a("", {});
  writeCafe(a);
  {
    // Level 1 orders juice only: the cone rack does not stand.
    Cafe c(a, 1);
    const core::Catalogue* cafe = core::Catalogue::current();
    ASSERT_NE(cafe, nullptr);
    EXPECT_EQ(cafe->theme, 5);
    EXPECT_FALSE(cafe->unlocksNext()) << "the last theme ends the game";
    EXPECT_TRUE(core::Catalogue::forTheme(4)->unlocksNext()) << "the bakery now opens the cafe";
    EXPECT_TRUE(c.obj("JuiceMachine")->activeInHierarchy());
    EXPECT_FALSE(c.obj("ConeRack")->activeInHierarchy());

    // Both customers want juice: a glass each, from the machine, handed over once ready.
    auto* machine = c.comp<TimedMachine>("JuiceMachine");
    auto* gc = c.comp<MainGameController>("GameController");
    for (int served = 1; served <= 2; ++served) {
      SCOPED_TRACE("customer " + std::to_string(served));
      // Asked for anew in each pass, since the customer of the first pass has been served by the
      // second.
      CustomerController* customer = c.customer();
      ASSERT_NE(customer, nullptr);
      c.h.tap("JuiceMachine");
      // The scene sets processTime to 2, so this waits 2.1 seconds; reading it from the machine
      // keeps the wait right if the scene changes.
      c.seconds(machine->processTime + 0.1f);
      engine::GameObject* glass = c.newest("Juice_");
      ASSERT_NE(glass, nullptr);
      c.h.drag(glass->name(), customer->gameObject().name());
      c.h.step(5);
      // Products served are recorded as ID less one, so Juice (1) is 0. Comparing the whole list
      // also shows that nothing else was counted.
      EXPECT_EQ(customer->correctServedProduct, std::vector<int>{0});
    }
    // Waits at most 30 seconds of the level's 120, and stops the test if the level has not ended,
    // as the checks below need its result.
    ASSERT_TRUE(c.h.stepUntil([] { return MainGameController::gameIsFinished; }, 30 * stations_test::SceneHands::kFps));
    // Two juices at 16 make 32; the bonus varies, so only the lower bound is checked.
    EXPECT_GE(MainGameController::totalMoneyMade, 32.0f) << "two juices and their bonus";
    EXPECT_TRUE(gc->gameWinPanel->activeSelf());
    EXPECT_EQ(c.h.prefs().getInt(keys::star(5, 1)), 3);
  }
  {
    // From level 2 on both products are ordered: both stations stand.
    Cafe c(a, 2);
    EXPECT_TRUE(c.obj("JuiceMachine")->activeInHierarchy());
    EXPECT_TRUE(c.obj("ConeRack")->activeInHierarchy());
    // A cone from the rack, handed to a customer who wants one.
    CustomerController* customer = c.customer();
    ASSERT_NE(customer, nullptr);
    // Level 2 orders both products, so the customer may have come for juice; the need is set to
    // the cone (ID 2, index 1) to make the result certain.
    customer->customerNeeds = {1};
    // No tap or wait comes first, unlike at the juice machine: the rack already holds its cones.
    engine::GameObject* cone = c.newest("cone_");
    ASSERT_NE(cone, nullptr);
    c.h.drag(cone->name(), customer->gameObject().name());
    c.h.step(5);
    EXPECT_EQ(customer->correctServedProduct, std::vector<int>{1});
  }
}

}  // namespace
