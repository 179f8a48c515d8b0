// Every tutorial of every kitchen, followed by the fingertip alone: at each step the fingertip of
// the drawn hand starts on what the step is about (a press there finds it, and it is the thing
// lit), and a press there carried to where the fingertip ends does the step. The tutorials are
// the catalogues' rows, so a new one is walked too.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/catalogue.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;

std::vector<core::TutorialRow> everyTutorial() {
  game::Harness h;  // the catalogues of the staged assets
  std::vector<core::TutorialRow> out;
  for (const core::Catalogue& c : core::Catalogue::all()) {
    for (core::TutorialRow row : c.tutorials) {
      row.theme = c.theme;
      out.push_back(row);
    }
  }
  return out;
}

class Fingertip : public testing::TestWithParam<core::TutorialRow> {};

TEST_P(Fingertip, StartsOnItsTargetAndFollowedDoesEveryStep) {
  const core::TutorialRow& row = GetParam();
  game::Harness h;
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.setLevel(row.theme, row.level);
  h.load(core::Catalogue::forTheme(row.theme)->scenes.play);
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  ASSERT_TRUE(h.stepUntil([&] { return mgc->gameCharacter && mgc->gameCharacter->activeSelf(); }, 40 * kFps));
  h.clickButton("LevelHUD/GameCharacter/Speech/StartButton");
  GameObject* handObject = h.find("HelpHand");
  auto* hand = handObject->getComponent<HelpHandController>();
  auto* picture = handObject->getComponent<engine::SpriteRenderer>();
  auto shown = [&] { return handObject->activeInHierarchy() && picture->enabled(); };
  const Vec3 seat = mgc->seatPositions.at(1);

  const size_t steps = hand->tutorialNamed(row.handMethod)->steps.size();
  size_t done = 0;
  while (handObject->activeSelf() && done < steps + 1) {
    ASSERT_TRUE(h.stepUntil(shown, 12 * kFps)) << "step " << hand->currentStep;
    h.step(kFps / 2);  // a player's moment to see it (a toast pops up as the hand comes)
    const int step = hand->currentStep;
    SCOPED_TRACE(row.handMethod + " step " + std::to_string(step));
    // The fingertip as drawn at the start of the loop: the hand's picture where its tween
    // starts, the picture's fingertip turned and sized with it.
    auto* tween = handObject->getComponent<engine::TweenPosition>();
    const engine::Mat4 space = handObject->transform().parentObject()->transform().worldMatrix();
    const Vec3 from = space.point(tween->from + hand->fingertipOffset());
    const Vec3 to = space.point(tween->to + hand->fingertipOffset());
    GameObject* pressed = core::hitAt(engine::Camera::main()->worldToScreenPoint(from));
    ASSERT_NE(pressed, nullptr) << "a press at the fingertip finds nothing at " << from.x << ", " << from.y;
    EXPECT_EQ(pressed, hand->litTarget()) << pressed->name();
    GameObject* ring = hand->targetLight.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf()) << "what it starts from is lit";

    if (std::hypot(to.x - seat.x, to.y - seat.y) < 1.5f) {
      // The customers on the tutorial's seat sit down before anything is handed over.
      ASSERT_TRUE(h.stepUntil(
          [&] {
            for (GameObject* c : engine::findAllWithTag("customer")) {
              if (!c->getComponent<CustomerController>()->isAbleToRecieve) return false;
            }
            return true;
          },
          20 * kFps));
    }
    h.press(from);
    h.step();
    for (int i = 1; i <= 12; ++i) {
      h.move(from + (to - from) * (static_cast<float>(i) / 12));
      h.step();
    }
    // Held there while the step needs it (a pot pours until its cup is full).
    h.stepUntil([&] { return shown() || hand->currentStep > step; }, 10 * kFps);
    h.release();
    h.step();
    ++done;
    if (hand->currentStep == step && handObject->activeSelf()) {
      ASSERT_TRUE(h.stepUntil([&] { return hand->currentStep > step || !handObject->activeSelf(); }, 12 * kFps))
          << "following the fingertip did not do the step";
    }
  }
  EXPECT_EQ(done, steps);
  EXPECT_FALSE(handObject->activeSelf()) << "the tutorial order is served";
}

INSTANTIATE_TEST_SUITE_P(EveryKitchen, Fingertip, testing::ValuesIn(everyTutorial()),
                         [](const testing::TestParamInfo<core::TutorialRow>& i) { return i.param.handMethod; });

}  // namespace
