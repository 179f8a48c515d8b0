// The tutorial hand on the restaurant's real play scene: where it points, which dispensers it
// leaves open, and whole tutorial levels played by following it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;  // the harness steps 0.02 s

float dist2d(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One restaurant level in career mode, loaded and run until the chef has brought the
// tutorial's message (or, for an ordinary level, until the first customer sits down).
struct Level {
  game::Harness h;
  MainGameController* mgc = nullptr;
  IngredientManager* im = nullptr;
  HelpHandController* hand = nullptr;
  GameObject* handObject = nullptr;

  explicit Level(int level) {
    h.setLevel(1, level);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.load("ThemeRestaurent");
    GameObject* gc = h.find("GameController");
    mgc = gc->getComponent<MainGameController>();
    im = gc->getComponent<IngredientManager>();
    handObject = h.find("HelpHand");
    hand = handObject->getComponent<HelpHandController>();
  }

  bool waitForChef() {
    return h.stepUntil([&] { return mgc->gameCharacter && mgc->gameCharacter->activeSelf(); }, 40 * kFps);
  }
  void dismissChef() { h.clickButton("LevelHUD/GameCharacter/Speech/StartButton"); }

  engine::TweenPosition* tween() const { return handObject->getComponent<engine::TweenPosition>(); }
  bool handShown() const {
    auto* r = handObject->getComponent<engine::SpriteRenderer>();
    return handObject->activeInHierarchy() && r && r->enabled();
  }
  // A point of a path (the hand's local space) in world units.
  Vec3 world(Vec3 local) const {
    GameObject* parent = handObject->transform().parentObject();
    return parent ? parent->transform().worldMatrix().point(local) : local;
  }
  // Where the fingertip starts and ends the current loop, in world units.
  Vec3 pathStart() const { return world(tween()->from + hand->fingertipOffset()); }
  Vec3 pathEnd() const { return world(tween()->to + hand->fingertipOffset()); }

  static bool open(GameObject* dispenser) {
    for (auto* c : dispenser->getComponentsInChildren<engine::BoxCollider>(true)) {
      if (c->enabled()) return true;
    }
    return false;
  }
  // The placed dispenser standing at a world point, if any.
  GameObject* dispenserAt(Vec3 p) const {
    for (auto& d : im->tutorialItems) {
      if (d && dist2d(d->transform().position(), p) < 0.8f) return d.get();
    }
    return nullptr;
  }
  std::vector<std::string> openDispensers() const {
    std::vector<std::string> out;
    for (auto& d : im->tutorialItems) {
      if (d && open(d.get())) out.push_back(d->name());
    }
    return out;
  }
  Vec3 seat1() const { return mgc->seatPositions.at(1); }
};

// ------------------------------------------------------------------ where the steps point

// For every restaurant tutorial, step by step: the object the path starts at and the one it
// ends at ("Seat" is the tutorial's seat, seat 1). The dispensers are the ones the ingredient
// manager places for that level.
struct Route {
  const char* name;
  int level;
  std::vector<std::pair<std::string, std::string>> steps;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

class TutorialRoute : public ::testing::TestWithParam<Route> {};

TEST_P(TutorialRoute, EachStepRunsFromItsStartToItsEnd) {
  const Route& r = GetParam();
  Level l(r.level);
  ASSERT_TRUE(l.waitForChef());
  l.dismissChef();
  for (size_t k = 0; k < r.steps.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1));
    l.hand->currentStep = static_cast<int>(k + 1);
    l.hand->OnStepCompleted();
    auto at = [&](const std::string& what) -> Vec3 {
      if (what == "Seat") return l.seat1();
      GameObject* g = l.h.find(what);
      return g ? g->transform().position() : Vec3{1e6f, 1e6f, 0};
    };
    EXPECT_LT(dist2d(l.pathStart(), at(r.steps[k].first)), 0.8f) << r.steps[k].first;
    EXPECT_LT(dist2d(l.pathEnd(), at(r.steps[k].second)), 0.8f) << r.steps[k].second;
  }
  // And no more steps than that.
  Vec3 lastFrom = l.tween()->from;
  l.hand->currentStep += 1;
  l.hand->OnStepCompleted();
  EXPECT_EQ(l.tween()->from, lastFrom);
}

INSTANTIATE_TEST_SUITE_P(Restaurant, TutorialRoute,
                         ::testing::Values(Route{"VegBurger",
                                                 1,
                                                 {{"BottomBunBox", "serverPlate_2"},
                                                  {"VegPattyBox", "Grill_1"},
                                                  {"Grill_1", "serverPlate_2"},
                                                  {"LettuceBox", "serverPlate_2"},
                                                  {"TomatoBox", "serverPlate_2"},
                                                  {"TopBunBox", "serverPlate_2"},
                                                  {"serverPlate_2", "Seat"}}},
                                           Route{"ChickenBurger",
                                                 3,
                                                 {{"BottomBunBox", "serverPlate_2"},
                                                  {"ChickenPattyBox", "Grill_1"},
                                                  {"Grill_1", "serverPlate_2"},
                                                  {"LettuceBox", "serverPlate_2"},
                                                  {"TomatoBox", "serverPlate_2"},
                                                  {"TopBunBox", "serverPlate_2"},
                                                  {"serverPlate_2", "Seat"}}},
                                           Route{"ChickenLeg",
                                                 5,
                                                 {{"ChickenLegTray", "Grill_1"},
                                                  {"SpiceJar", "Grill_1"},
                                                  {"Grill_1", "serverPlate_2"},
                                                  {"serverPlate_2", "Seat"}}},
                                           Route{"Paneer",
                                                 8,
                                                 {{"PaneerTray", "Grill_1"},
                                                  {"SpiceJar", "Grill_1"},
                                                  {"Grill_1", "serverPlate_2"},
                                                  {"serverPlate_2", "Seat"}}},
                                           Route{"Tako",
                                                 14,
                                                 {{"TakoShellTray", "serverPlate_2"},
                                                  {"TakoStuffTray", "Grill_1"},
                                                  {"Grill_1", "serverPlate_2"},
                                                  {"serverPlate_2", "Seat"}}}),
                         [](const ::testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------ the first two steps

TEST(HelpHand, VegBurgerStartsOnTheBunAndOpensOnlyTheStepsOwnDispenser) {
  Level l(1);
  ASSERT_TRUE(l.waitForChef());
  EXPECT_FALSE(l.handShown());  // not before the player has read the message
  EXPECT_TRUE(l.openDispensers().empty());

  l.dismissChef();
  l.h.step();
  ASSERT_TRUE(l.handShown());
  EXPECT_EQ(l.hand->itemName, "vegBurger");
  EXPECT_EQ(l.hand->currentStep, 1);
  ASSERT_TRUE(l.tween()->isPlaying());
  const HandTutorial& veg = *l.hand->tutorialNamed("VegBurgerTutorial");
  EXPECT_EQ(l.tween()->from, veg.steps[0].from - l.hand->fingertipOffset());
  EXPECT_EQ(l.tween()->to, veg.steps[0].to - l.hand->fingertipOffset());
  EXPECT_FLOAT_EQ(l.tween()->duration, 2.0f);
  EXPECT_EQ(l.openDispensers(), (std::vector<std::string>{"BottomBunBox"}));

  // The loop restarts at its start: after one cycle and a bit, the hand is near the start again.
  l.h.step(2 * kFps + 5);
  Vec3 handAt = l.handObject->transform().localPosition();
  EXPECT_LT(dist2d(handAt, l.tween()->from), dist2d(handAt, l.tween()->to));

  // The bun on the plate is the station's step: path 2, and only the patties open.
  l.h.drag("IngredientBottomBun", "serverPlate_2");
  EXPECT_EQ(l.hand->currentStep, 2);
  EXPECT_EQ(l.tween()->from, veg.steps[1].from - l.hand->fingertipOffset());
  EXPECT_EQ(l.tween()->to, veg.steps[1].to - l.hand->fingertipOffset());
  EXPECT_EQ(l.openDispensers(), (std::vector<std::string>{"VegPattyBox"}));
  l.h.drag("IngredientLettuce", "serverPlate_2");  // closed: nothing is taken
  EXPECT_EQ(l.h.find("serverPlate_2")->getComponent<PlateController>()->deliveredProduct, std::vector<int>{1});
}

// ------------------------------------------------------------------ beyond the last step

struct Beyond {
  const char* name;
  int level;
  int steps;  // entries of the tutorial's lists
};

void PrintTo(const Beyond& b, std::ostream* os) { *os << b.name; }

class StepBeyondTheLists : public ::testing::TestWithParam<Beyond> {};

TEST_P(StepBeyondTheLists, KeepsLoopingTheLastPath) {
  const Beyond& b = GetParam();
  Level l(b.level);
  ASSERT_TRUE(l.waitForChef());
  l.dismissChef();
  l.hand->currentStep = b.steps;
  l.hand->OnStepCompleted();
  Vec3 from = l.tween()->from, to = l.tween()->to;
  for (int extra = 1; extra <= 2; ++extra) {
    l.hand->currentStep = b.steps + extra;
    l.hand->OnStepCompleted();
    l.h.step(30);
    EXPECT_EQ(l.tween()->from, from);
    EXPECT_EQ(l.tween()->to, to);
    EXPECT_TRUE(l.tween()->isPlaying());
  }
  // The veg burger's steps past its dispenser list leave every dispenser of the list closed.
  if (b.level == 1) {
    EXPECT_TRUE(l.openDispensers().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Restaurant, StepBeyondTheLists,
                         ::testing::Values(Beyond{"VegBurger", 1, 7}, Beyond{"Tako", 14, 4}),
                         [](const ::testing::TestParamInfo<Beyond>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------ the dispatcher

// Which item names move the hand: a tutorial's item exactly, nothing else.
TEST(HelpHand, StepDispatcherMatchesTheItemNameExactly) {
  struct Case {
    const char* itemName;
    bool moves;
  };
  const Case cases[] = {
      {"bakerycreamcup", true},   // the tutorial's item
      {"BakeryCreamCup", false},  // a tutorial's name is not its item
      {"BakeryIcecreamTutorial", false},
      {"Bakerycreamcup", false},  // case counts
      {"", false},
  };
  Level l(2);
  HandTutorial& t = l.hand->tutorials.byName["BakeryIcecreamTutorial"];
  t.item = "bakerycreamcup";
  t.steps = {TutorialStep{Vec3{10, 20, 0}, Vec3{30, 40, 0}, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemName);
    l.tween()->from = Vec3{};
    l.hand->itemName = c.itemName;
    l.hand->OnStepCompleted();
    EXPECT_EQ(l.tween()->from == Vec3(Vec3{10, 20, 0} - l.hand->fingertipOffset()), c.moves);
  }
}

// ------------------------------------------------------------------ tutorials in data

// A step's dispenser is a scene object ({ref:}) or the one placed from a template ({prefab:},
// found by its name once placed); a step may open none. Only the step's own stays open, and a
// tutorial closed at the start has all of them closed as the level is set up.
TEST(HelpHand, AStepOpensItsOwnDispenserNamedByReferenceOrTemplate) {
  game::Harness h;
  auto scene = h.engine().loader().loadText("T", R"(
objects:
  - name: Cream
    components: {BoxCollider: {}}
  - name: Chocolate
    components: {BoxCollider: {}}
  - name: Hand
    components:
      HelpHandController:
        tutorials:
          DonutTutorial:
            item: donut
            closedAtStart: true
            steps:
              - {from: [0, 0, 0], to: [0, 1, 0], opens: {ref: Cream}}
              - {from: [1, 0, 0], to: [1, 1, 0]}
              - {from: [2, 0, 0], to: [2, 1, 0], opens: {ref: Chocolate}}
              - {from: [3, 0, 0], to: [3, 1, 0], opens: {prefab: dispensers/BottomBunBox}}
)",
                                            "T.yaml");
  auto* hand = scene->find("Hand")->getComponent<HelpHandController>();
  auto* cream = scene->find("Cream")->getComponent<engine::BoxCollider>();
  auto* chocolate = scene->find("Chocolate")->getComponent<engine::BoxCollider>();
  const HandTutorial& donut = *hand->tutorialNamed("DonutTutorial");
  ASSERT_EQ(donut.steps.size(), 4u);
  EXPECT_EQ(donut.steps[0].opens.get(), &cream->gameObject());
  EXPECT_EQ(donut.steps[1].opens.get(), nullptr);
  EXPECT_EQ(donut.steps[3].opens.name, "BottomBunBox");

  hand->setUpTutorial("DonutTutorial");
  EXPECT_FALSE(cream->enabled());
  EXPECT_FALSE(chocolate->enabled());
  struct Case {
    int step;
    bool creamOpen, chocolateOpen;
  };
  const Case cases[] = {{1, true, false}, {2, false, false}, {3, false, true}, {5, false, false}};
  hand->itemName = "donut";
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    hand->currentStep = c.step;
    hand->OnStepCompleted();
    EXPECT_EQ(cream->enabled(), c.creamOpen);
    EXPECT_EQ(chocolate->enabled(), c.chocolateOpen);
  }
}

// A tutorial is refused when its scene is read, at the line and field of the mistake.
TEST(HelpHand, ABrokenTutorialRefusesItsScene) {
  const std::string head =
      "objects:\n  - name: Cream\n  - name: Hand\n    components:\n      HelpHandController:\n"
      "        tutorials:\n";
  struct Case {
    const char* what;
    std::string tutorials;  // from line 7 on
    int line;
    const char* field;
    const char* needle;
  } cases[] = {
      {"a missing object", "          T: {item: t, steps: [{from: [0, 0, 0], to: [1, 1, 0], opens: {ref: Nowhere}}]}\n",
       7, "HelpHandController.tutorials.T.steps[0].opens", "no object 'Nowhere'"},
      {"a missing template",
       "          T: {item: t, steps: [{from: [0, 0, 0], to: [1, 1, 0], opens: {prefab: dispensers/Nowhere}}]}\n", 7,
       "", "Nowhere"},
      {"a bare name", "          T: {item: t, steps: [{from: [0, 0, 0], to: [1, 1, 0], opens: Cream}]}\n", 7,
       "HelpHandController.tutorials.T.steps[0].opens", "expected {ref: Path}"},
      {"no item", "          T: {steps: [{from: [0, 0, 0], to: [1, 1, 0]}]}\n", 7,
       "HelpHandController.tutorials.T.item", "missing"},
      {"no step", "          T: {item: t, steps: []}\n", 7, "HelpHandController.tutorials.T.steps",
       "at least one step"},
      {"a step without its end", "          T: {item: t, steps: [{from: [0, 0, 0]}]}\n", 7,
       "HelpHandController.tutorials.T.steps[0].to", "missing"},
      {"an unknown key", "          T: {item: t, steps: [{from: [0, 0, 0], to: [1, 1, 0], open: {ref: Cream}}]}\n", 7,
       "HelpHandController.tutorials.T.steps[0].open", "unknown key"},
      {"one item for two",
       "          T: {item: t, steps: [{from: [0, 0, 0], to: [1, 1, 0]}]}\n"
       "          U: {item: t, steps: [{from: [0, 0, 0], to: [1, 1, 0]}]}\n",
       8, "HelpHandController.tutorials.U.item", "item of T too"},
  };
  game::Harness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      h.engine().loader().loadText("T", head + c.tutorials, "T.yaml");
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      if (*c.field) {
        EXPECT_EQ(e.field(), c.field) << e.what();
      }
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
}

// ------------------------------------------------------------------ no tutorial

TEST(HelpHand, AnOrdinaryLevelShowsNoHandAndKeepsTheKitchenOpen) {
  Level l(2);  // veg burgers again, but no tutorial
  EXPECT_FALSE(HelpHandController::isThisTutorial);
  ASSERT_TRUE(l.h.stepUntil([&] { return !engine::findAllWithTag("customer").empty(); }, 30 * kFps));
  l.h.step(20 * kFps);
  EXPECT_FALSE(l.handShown());
  EXPECT_FALSE(l.mgc->gameCharacter->activeSelf());
  EXPECT_FALSE(l.tween()->isPlaying());
  EXPECT_EQ(l.openDispensers().size(), l.im->tutorialItems.size());
  // A station step in an ordinary level moves nothing either.
  l.h.drag("IngredientBottomBun", "serverPlate_1");
  EXPECT_EQ(l.h.find("serverPlate_1")->getComponent<PlateController>()->deliveredProduct, std::vector<int>{1});
  EXPECT_FALSE(l.handShown());
  EXPECT_FALSE(l.tween()->isPlaying());
}

// ------------------------------------------------------------------ whole tutorial levels

// Plays a tutorial level by doing what the hand shows: press where its path starts, carry to
// where it ends, and wait while a station works (the hand hides meanwhile).
class FollowTheHand : public ::testing::TestWithParam<Route> {};

TEST_P(FollowTheHand, FromTheMessageToTheServedCustomer) {
  const Route& r = GetParam();
  Level l(r.level);
  ASSERT_TRUE(l.waitForChef());
  auto* message = l.mgc->gameCharacter->findChild("Speech/Message")->getComponent<engine::Label>();
  EXPECT_EQ(message->text, l.mgc->gameMsg);
  EXPECT_FALSE(message->text.empty());
  l.dismissChef();
  int clockAtStart = MainGameController::gameTime;

  GameObject* previousDispenser = nullptr;
  size_t steps = 0;
  while (l.handObject->activeSelf() && steps < r.steps.size() + 2) {
    ASSERT_TRUE(l.h.stepUntil([&] { return l.handShown(); }, 10 * kFps)) << "step " << l.hand->currentStep;
    int step = l.hand->currentStep;
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_FALSE(l.mgc->gameCharacter->activeSelf());  // the chef does not come back
    Vec3 from = l.pathStart(), to = l.pathEnd();

    // Only the step's own dispenser may be pressed (the one of the step before may lag until
    // the station's step closes it).
    GameObject* own = l.dispenserAt(from);
    if (own) {
      EXPECT_TRUE(Level::open(own));
    }
    for (auto& d : l.im->tutorialItems) {
      if (d.get() != own && d.get() != previousDispenser) {
        EXPECT_FALSE(Level::open(d.get())) << d->name();
      }
    }
    previousDispenser = own;

    if (dist2d(to, l.seat1()) < 0.8f) {
      // Serve when the customer at seat 1 has sat down: one still walking in refuses the plate.
      ASSERT_TRUE(l.h.stepUntil(
          [&] {
            for (GameObject* c : engine::findAllWithTag("customer")) {
              if (!c->getComponent<CustomerController>()->isAbleToRecieve) return false;
            }
            return true;
          },
          20 * kFps));
      to = to + Vec3{0, -0.3f, 0};
    }
    l.h.drag(from, to, 12);
    ++steps;
    if (step == l.hand->currentStep && l.handObject->activeSelf()) {
      // A station at work: the hand hides until the station reports the step done. Left
      // alone twice as long as burning takes, nothing burns in a tutorial.
      ASSERT_TRUE(l.h.stepUntil([&] { return l.hand->currentStep > step; }, 10 * kFps)) << "step " << step;
      l.h.step(10 * kFps);
      for (GameObject* g : engine::findAllWithTag("overburnedIngredient")) ADD_FAILURE() << g->name() << " burnt";
    }
  }
  EXPECT_EQ(steps, r.steps.size());
  EXPECT_FALSE(l.handObject->activeSelf());
  EXPECT_EQ(l.h.prefs().getInt(keys::tutorialFor(1, r.level)->flagKey), 1);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  // One plate, one seat, a clock that stands still.
  EXPECT_FALSE(l.h.find("serverPlate_1")->activeSelf());
  EXPECT_FALSE(l.h.find("serverPlate_3")->activeSelf());
  for (GameObject* c : engine::findAllWithTag("customer")) EXPECT_EQ(c->getComponent<CustomerController>()->mySeat, 1);
  EXPECT_EQ(MainGameController::gameTime, clockAtStart);
  // The rest of the level is played with the whole kitchen, and later customers do not bring
  // the chef back.
  EXPECT_EQ(l.openDispensers().size(), l.im->tutorialItems.size());
  l.h.step(30 * kFps);
  EXPECT_FALSE(l.mgc->gameCharacter->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Restaurant, FollowTheHand,
                         ::testing::Values(Route{"VegBurger", 1, {{}, {}, {}, {}, {}, {}, {}}},
                                           Route{"ChickenBurger", 3, {{}, {}, {}, {}, {}, {}, {}}},
                                           Route{"ChickenLeg", 5, {{}, {}, {}, {}}},
                                           Route{"Paneer", 8, {{}, {}, {}, {}}}, Route{"Tako", 14, {{}, {}, {}, {}}}),
                         [](const ::testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });

}  // namespace
