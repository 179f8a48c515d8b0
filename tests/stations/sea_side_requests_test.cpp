// Side requests played like a player: a cup from the stack onto the drink machine, made there,
// handed to a customer; the restaurant's coffee machine, and fixture machines for the kinds the
// restaurant has none of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fixture_assets.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "stations/coffee_maker_controller.h"
#include "stations/item_holder.h"
#include "stations/side_request_mover.h"
#include "stations/side_requests_controller.h"
#include "stations/timed_machine.h"

using engine::GameObject;
using engine::Vec3;
using stations_test::FixtureAssets;

namespace {

constexpr int kFps = 50;
constexpr int kCoffee = 5;  // the restaurant's product 5
constexpr int kCola = 6;

struct Restaurant {
  game::Harness h;
  explicit Restaurant(std::vector<int> orders, game::HarnessOptions o = {},
                      const std::string& scene = "ThemeRestaurent")
      : h(o) {
    h.setLevel(1, 2);
    Globals::Theme1_ProductList[1] = std::move(orders);
    h.load(scene);
    h.step(200);
  }
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // A seated customer able to take a delivery, who wants `product` (0: any).
  CustomerController* customer(int product = 0) {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (!c || !c->isAbleToRecieve || c->isLeaving) continue;
            if (product && (c->customerNeeds.empty() || c->customerNeeds[0] != product - 1)) continue;
            found = c;
          }
          return found != nullptr;
        },
        60 * kFps);
    return found;
  }
  GameObject* cup() const { return h.findPrefix("CoffeeCup-RAW"); }
  CoffeeMakerController& machine() const { return *h.find("CoffeeMaker")->getComponent<CoffeeMakerController>(); }
  // A cup from the stack onto the coffee machine, left there until it is made.
  GameObject* brew() {
    h.drag("CupStack", "CoffeeMaker");
    GameObject* c = cup();
    seconds(CoffeeMakerController::processTimer + 0.1f);
    return c;
  }
};

TEST(SideRequests, TheRestaurantsCoffeeMachineMakesACoffeeThatIsServed) {
  Restaurant r({kCoffee});
  CustomerController* c = r.customer();
  ASSERT_NE(c, nullptr);
  const int waste = MainGameController::ingredientsUnused;

  r.h.drag("CupStack", "CoffeeMaker");
  GameObject* cup = r.cup();
  ASSERT_NE(cup, nullptr);
  auto* m = cup->getComponent<SideRequestMover>();
  EXPECT_EQ(cup->transform().parentObject(), r.h.find("CoffeeMaker"));
  EXPECT_TRUE(m->isProcessing);
  EXPECT_TRUE(r.machine().isOn);
  EXPECT_FALSE(r.machine().isEmpty);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 1) << "a cup taken out counts";
  // Still being made: it cannot be taken away.
  r.h.drag(cup->name(), c->gameObject().name());
  EXPECT_EQ(cup->transform().parentObject(), r.h.find("CoffeeMaker"));
  EXPECT_TRUE(c->correctServedProduct.empty());

  r.seconds(CoffeeMakerController::processTimer);
  EXPECT_TRUE(m->isProcessed);
  EXPECT_FALSE(r.machine().isOn);
  EXPECT_EQ(cup->tag(), "sideRequest");
  EXPECT_EQ(cup->getComponent<engine::SpriteRenderer>()->sprite, m->beforeAfterMat[1]);
  EXPECT_TRUE(cup->findChild("Steam")->activeSelf());

  r.h.drag(cup->name(), c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{kCoffee - 1});
  EXPECT_TRUE(r.machine().isEmpty);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste) << "served, it no longer counts";
  r.seconds(0.2f);
  EXPECT_EQ(r.cup(), nullptr);
}

TEST(SideRequests, ACupDroppedOnABusyMachineIsGoneAndTheMachineStaysBusy) {
  Restaurant r({kCoffee});
  const int waste = MainGameController::ingredientsUnused;
  // Let go far from the machine, a cup goes back into the stack.
  r.h.press("CupStack");
  r.h.step();
  r.h.dragTo(Vec3{0, -3, 0});
  r.h.step();
  EXPECT_EQ(r.cup(), nullptr);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste);

  r.seconds(1.2f);  // the stack gives one cup a second
  r.h.drag("CupStack", "CoffeeMaker");
  GameObject* first = r.cup();
  ASSERT_NE(first, nullptr);
  r.seconds(1.2f);
  r.h.drag("CupStack", "CoffeeMaker");
  r.h.step(2);
  EXPECT_EQ(r.h.findAllPrefix("CoffeeCup-RAW").size(), 1u);
  EXPECT_EQ(r.machine().current.get(), first);
  EXPECT_FALSE(r.machine().isEmpty);
  EXPECT_TRUE(first->getComponent<SideRequestMover>()->isProcessing);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 1) << "the second cup went back into the stack";
}

TEST(SideRequests, ARefusedDrinkGoesBackToItsMachineAndCanBeOfferedAgain) {
  Restaurant r({kCola});
  GameObject* cup = r.brew();
  ASSERT_NE(cup, nullptr);
  CustomerController* colaDrinker = r.customer(kCola);
  ASSERT_NE(colaDrinker, nullptr);
  r.h.drag(cup->name(), colaDrinker->gameObject().name());
  EXPECT_TRUE(colaDrinker->correctServedProduct.empty());
  EXPECT_EQ(cup->transform().parentObject(), r.h.find("CoffeeMaker"));
  EXPECT_EQ(cup->transform().localPosition(), (Vec3{0.1f, -0.5f, -0.3f}));
  EXPECT_EQ(cup->tag(), "sideRequest");
  EXPECT_FALSE(r.machine().isEmpty) << "it still holds the coffee";

  Globals::Theme1_ProductList[1] = {kCoffee};
  CustomerController* coffeeDrinker = r.customer(kCoffee);
  ASSERT_NE(coffeeDrinker, nullptr);
  r.h.drag(cup->name(), coffeeDrinker->gameObject().name());
  EXPECT_EQ(coffeeDrinker->correctServedProduct, std::vector<int>{kCoffee - 1});
  EXPECT_TRUE(r.machine().isEmpty);
}

// Let go with nobody in the kitchen, a made drink stays on its machine: were it thrown away,
// the machine would wait for it for the rest of the level.
TEST(SideRequests, ADrinkLetGoWithNoCustomerInTheKitchenStaysOnItsMachine) {
  Restaurant r({kCoffee});
  for (GameObject* g : engine::findAllWithTag("customer")) engine::destroy(g);
  r.h.step();
  r.h.find("GameController")->getComponent<MainGameController>()->maxCustomer = -1;  // nobody else comes
  GameObject* cup = r.brew();
  ASSERT_NE(cup, nullptr);
  r.h.drag(cup->name(), "serverPlate_2");
  r.h.step(5);
  ASSERT_NE(r.cup(), nullptr);
  EXPECT_EQ(cup->transform().parentObject(), r.h.find("CoffeeMaker"));
  EXPECT_EQ(cup->tag(), "sideRequest");
}

// ---------------------------------------------------------------------------- fixtures

// A stack of ready colas (no machine): handed to a customer who wants one it is gone; let go
// anywhere else it goes back into the stack.
TEST(SideRequests, AReadyItemFromTheStackIsServedOrGoesBackIntoTheStack) {
  FixtureAssets a(R"(  - name: ColaStack
    tag: sideRequest
    position: [5, -2.5, 0]
    components:
      BoxCollider: {size: [0.8, 1.0, 0.2]}
      AudioSource: {}
      SideRequestsController: {sideRequestsArray: [{prefab: fixtures/Cola}], sideReqID: 1, originalId: 6}
)",
                  {{"Cola", R"(name: Cola
components:
  SpriteRenderer: {sprite: {sprite: dish/cola}, size: [0.8, 0.8], sortingLayer: Item}
  BoxCollider: {size: [0.8, 0.8, 0.2]}
  SideRequestMover: {}
)"}});
  Restaurant r({kCola}, a.options(), "Fixture");
  CustomerController* c = r.customer();
  ASSERT_NE(c, nullptr);
  const int waste = MainGameController::ingredientsUnused;

  r.h.press("ColaStack");
  r.h.step();
  GameObject* cola = r.h.findPrefix("Cola_");
  ASSERT_NE(cola, nullptr);
  EXPECT_EQ(cola->tag(), "deliverySideRequest");
  EXPECT_EQ(MainGameController::ingredientsUnused, waste + 1);
  r.h.dragTo(Vec3{0, -3, 0});
  r.h.step();
  EXPECT_EQ(r.h.findPrefix("Cola_"), nullptr);
  EXPECT_EQ(MainGameController::ingredientsUnused, waste);
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);

  r.seconds(1.2f);
  r.h.drag("ColaStack", c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{kCola - 1});
  EXPECT_EQ(MainGameController::ingredientsUnused, waste);
  r.h.step();
  EXPECT_EQ(r.h.findPrefix("Cola_"), nullptr);
}

// A machine holder that records what was served from it (the soup pot frees a bowl place).
struct RecordingHolder : engine::Component, ItemHolder {
  std::vector<std::string> served;
  void itemServed(GameObject& it) override { served.push_back(it.name()); }
  static void reflect(engine::TypeBuilder<RecordingHolder>&) {}
};

// Each kind goes to the machine of its tag and stands where its kind stands there; the pressed
// fruit glasses hide while the juicer works (and pulses) and come out stretched full.
TEST(SideRequests, EachKindGoesToItsOwnMachineAndStandsInItsPlace) {
  struct Kind {
    const char* flag;
    const char* tag;
    Vec3 place;
    bool hiddenWhileMade;
    Vec3 madeScale;
  };
  const std::vector<Kind> kinds = {
      {"isJuice", "juicemaker", {-0.09f, -0.16f, -0.3f}, false, {1, 1, 1}},
      {"isOrangeJuice", "orangeJuiceMaker", {-1.43f, 0.29f, -0.5f}, true, {1, 1.7f, 1}},
      {"isAppleJuice", "appleJuiceMaker", {-1.57f, 0.29f, -0.5f}, true, {1, 1.7f, 1}},
      {"isPomgranadeJuice", "pomgrnateJuiceMaker", {-1.65f, 0.07f, -0.5f}, true, {1, 1.7f, 1}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.flag);
    FixtureAssets a(std::string(R"(  - name: Glasses
    tag: sideRequest
    position: [4.5, -2.5, 0]
    components:
      BoxCollider: {size: [0.8, 1.0, 0.2]}
      AudioSource: {}
      SideRequestsController: {sideRequestsArray: [{prefab: fixtures/Glass}], sideReqID: 1, originalId: 6, needsProcess: true, processorTag: )") +
                        k.tag + R"(}
  - name: Juicer
    tag: )" + k.tag + R"(
    position: [6.5, -2.2, 0]
    components:
      BoxCollider: {size: [1.2, 1.5, 0.2]}
      AudioSource: {}
      CoffeeMakerController: {}
      TweenScale: {from: [1, 1, 1], to: [1.05, 1.05, 1], style: pingpong, duration: 0.4}
)",
                    {{"Glass", std::string(R"(name: Glass
components:
  SpriteRenderer: {sprite: {sprite: dish/cola}, size: [0.4, 0.56], sortingLayer: Item}
  BoxCollider: {size: [0.5, 0.6, 0.2]}
  SideRequestMover: {)") + k.flag + R"(: true}
)"}});
    Restaurant r({kCola}, a.options(), "Fixture");
    r.h.drag("Glasses", "Juicer");
    GameObject* glass = r.h.findPrefix("Glass-RAW");
    ASSERT_NE(glass, nullptr);
    GameObject* juicer = r.h.find("Juicer");
    EXPECT_EQ(glass->transform().parentObject(), juicer);
    EXPECT_EQ(glass->transform().localPosition(), k.place);
    EXPECT_EQ(glass->getComponent<engine::SpriteRenderer>()->enabled(), !k.hiddenWhileMade);
    EXPECT_TRUE(juicer->getComponent<engine::TweenScale>()->isPlaying()) << "a machine pulses while it works";
    r.seconds(CoffeeMakerController::processTimer + 0.1f);
    EXPECT_TRUE(glass->getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(glass->transform().localScale(), k.madeScale);
    EXPECT_EQ(glass->transform().localPosition(), k.place);
    EXPECT_FALSE(juicer->getComponent<engine::TweenScale>()->enabled());

    CustomerController* c = r.customer();
    ASSERT_NE(c, nullptr);
    r.h.drag(glass->name(), c->gameObject().name());
    EXPECT_EQ(c->correctServedProduct, std::vector<int>{kCola - 1});
    EXPECT_TRUE(juicer->getComponent<CoffeeMakerController>()->isEmpty);
  }
}

// A soup bowl stands where its pot put it; served, the pot hears which bowl went (its place is
// the digit in its name), and refused it goes back where it stood.
TEST(SideRequests, ASoupBowlTellsItsPotWhichPlaceItFrees) {
  EXPECT_EQ(SideRequestMover::soupPlaceOf("Soup2"), 2);
  EXPECT_EQ(SideRequestMover::soupPlaceOf("Soup"), -1);
  engine::TypeRegistry::instance().add<RecordingHolder>("RecordingHolder");
  FixtureAssets a(R"(  - name: SoupPot
    tag: soup
    position: [6.5, -2.2, 0]
    components:
      RecordingHolder: {}
  - name: Soup2
    tag: sideRequest
    position: [5, -2.6, 0]
    components:
      SpriteRenderer: {sprite: {sprite: dish/cola}, size: [0.6, 0.4], sortingLayer: Item}
      BoxCollider: {size: [0.6, 0.4, 0.2]}
      SideRequestMover: {isSoup: true, isProcessed: true, needsProcess: true, originalReqId: 6}
)",
                  {});
  Restaurant r({kCoffee}, a.options(), "Fixture");
  CustomerController* c = r.customer();
  ASSERT_NE(c, nullptr);
  r.h.drag("Soup2", c->gameObject().name());
  EXPECT_EQ(r.h.find("Soup2")->transform().position(), (Vec3{5, -2.6f, 0})) << "refused: back where it stood";
  Globals::Theme1_ProductList[1] = {kCola};
  c = r.customer(kCola);
  ASSERT_NE(c, nullptr);
  r.h.drag("Soup2", c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{kCola - 1});
  EXPECT_EQ(r.h.find("SoupPot")->getComponent<RecordingHolder>()->served, std::vector<std::string>{"Soup2"});
}

}  // namespace

namespace {

// An ice cream is made the moment it appears by its maker, where it stands, and is served from
// there; its maker is free again once it is.
TEST(SideRequests, AnIceCreamIsMadeWhereItStandsAndFreesItsMaker) {
  FixtureAssets a(R"(  - name: IceCreamMaker
    tag: icecreammaker2
    position: [6.5, -2.2, 0]
    components:
      BoxCollider: {size: [1.2, 1.5, 0.2]}
      AudioSource: {}
      CoffeeMakerController: {}
  - name: IceCream
    tag: rawSideRequest
    position: [6.5, -3.1, 0]
    components:
      SpriteRenderer: {sprite: {sprite: dish/icecream}, size: [0.6, 0.6], sortingLayer: Item}
      BoxCollider: {size: [0.6, 0.6, 0.2]}
      SideRequestMover: {isIceCream2: true, needsProcess: true, originalReqId: 8}
)",
                  {});
  Restaurant r({8}, a.options(), "Fixture");
  GameObject* cream = r.h.find("IceCream");
  auto* maker = r.h.find("IceCreamMaker")->getComponent<CoffeeMakerController>();
  EXPECT_EQ(cream->transform().parentObject(), nullptr) << "not put into the maker";
  EXPECT_EQ(maker->current.get(), cream);
  EXPECT_FALSE(maker->isEmpty);
  CustomerController* c = r.customer();
  ASSERT_NE(c, nullptr);
  r.seconds(CoffeeMakerController::processTimer);
  EXPECT_EQ(cream->tag(), "sideRequest");
  r.h.drag("IceCream", c->gameObject().name());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{7});
  EXPECT_TRUE(maker->isEmpty);
}

}  // namespace
