// The home kitchen's six tutorials on the real scene, played only by doing what the hand shows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/saved_keys.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/main_game_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;

float dist2d(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Tutorial {
  const char* name;
  int level;
  const char* handItem;
  size_t steps;
  friend void PrintTo(const Tutorial& t, std::ostream* os) { *os << t.name; }
};

class HomeFollowTheHand : public ::testing::TestWithParam<Tutorial> {};

// Press where the hand's path starts, carry to where it ends, wait while a station works (the
// hand hides meanwhile), until the customer is served and the hand goes.
TEST_P(HomeFollowTheHand, FromTheMessageToTheServedCustomer) {
  const Tutorial& t = GetParam();
  game::Harness h;
  h.setLevel(3, t.level);
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.load("ThemeHome");
  GameObject* gc = h.find("GameController");
  auto* mgc = gc->getComponent<MainGameController>();
  auto* im = gc->getComponent<IngredientManager>();
  GameObject* handObject = h.find("HelpHand");
  auto* hand = handObject->getComponent<HelpHandController>();
  auto* tween = handObject->getComponent<engine::TweenPosition>();
  auto shown = [&] {
    auto* r = handObject->getComponent<engine::SpriteRenderer>();
    return handObject->activeInHierarchy() && r && r->enabled();
  };
  auto world = [&](Vec3 local) {
    return handObject->transform().parentObject()->transform().worldMatrix().point(local + hand->fingertipOffset());
  };
  auto open = [](GameObject* d) {
    for (auto* c : d->getComponentsInChildren<engine::BoxCollider>(true))
      if (c->enabled()) return true;
    return false;
  };

  ASSERT_TRUE(mgc->isTutorial);
  ASSERT_TRUE(h.stepUntil([&] { return mgc->gameCharacter && mgc->gameCharacter->activeSelf(); }, 40 * kFps));
  auto* message = mgc->gameCharacter->findChild("Speech/Message")->getComponent<engine::Label>();
  EXPECT_EQ(message->text, mgc->gameMsg);
  EXPECT_FALSE(message->text.empty());
  // Before the message is dismissed nothing in the pantry can be pressed.
  for (auto& d : im->tutorialItems) EXPECT_FALSE(open(d.get())) << d->name();
  h.clickButton("LevelHUD/GameCharacter/Speech/StartButton");
  EXPECT_EQ(hand->itemName, t.handItem);
  // One plate: the tutorial's, in front of seat 1.
  EXPECT_FALSE(h.find("plate_1")->activeSelf());
  EXPECT_FALSE(h.find("plate_2")->activeSelf());
  EXPECT_TRUE(h.find("plate_3")->activeSelf());

  size_t steps = 0;
  while (handObject->activeSelf() && steps < t.steps + 2) {
    ASSERT_TRUE(h.stepUntil(shown, 10 * kFps)) << "step " << hand->currentStep;
    int step = hand->currentStep;
    SCOPED_TRACE("step " + std::to_string(step));
    Vec3 from = world(tween->from), to = world(tween->to);
    if (dist2d(to, mgc->seatPositions.at(1)) < 0.8f) {
      // Serve once the customer at seat 1 has sat down.
      ASSERT_TRUE(h.stepUntil(
          [&] {
            for (GameObject* c : engine::findAllWithTag("customer"))
              if (!c->getComponent<CustomerController>()->isAbleToRecieve) return false;
            return true;
          },
          20 * kFps));
      to = to + Vec3{0, -0.3f, 0};
    }
    h.drag(from, to, 12);
    ++steps;
    if (step == hand->currentStep && handObject->activeSelf()) {
      // A station at work; left alone for long after, nothing burns in a tutorial.
      ASSERT_TRUE(h.stepUntil([&] { return hand->currentStep > step; }, 10 * kFps)) << "step " << step;
      h.step(10 * kFps);
      for (GameObject* g : engine::findAllWithTag("overburnedIngredient")) ADD_FAILURE() << g->name() << " burnt";
    }
  }
  EXPECT_EQ(steps, t.steps);
  EXPECT_FALSE(handObject->activeSelf());
  EXPECT_EQ(h.prefs().getInt(mgc->currentTutorialItem), 1);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  EXPECT_EQ(MainGameController::gameTime, 0) << "the clock stands still in a tutorial";
  for (GameObject* c : engine::findAllWithTag("customer")) EXPECT_EQ(c->getComponent<CustomerController>()->mySeat, 1);
}

INSTANTIATE_TEST_SUITE_P(Home, HomeFollowTheHand,
                         ::testing::Values(Tutorial{"BreadToast", 1, "breadToast", 3},
                                           Tutorial{"Macaroni", 3, "macroni", 2}, Tutorial{"Pizza", 5, "pizza", 7},
                                           Tutorial{"Dosa", 8, "dosa", 4}, Tutorial{"Shakshuka", 14, "shakshuka", 4},
                                           Tutorial{"Squid", 18, "squid", 3}),
                         [](const ::testing::TestParamInfo<Tutorial>& i) { return std::string(i.param.name); });

}  // namespace
