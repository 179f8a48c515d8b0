// Easing curves, the tween system on game time, and UI buttons and tweeners driven by the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/reflect.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// Checks the easing curves as plain functions, then runs tweens and UI components inside a small
// engine built anew for each fixture test. A test writes a YAML scene to a temporary folder, loads
// it, starts a tween or feeds pointer events, and advances frames by hand. A frame is 0.02 s of
// game time, so step counts stand for exact spans. Results are read from transforms and from a
// counter that callbacks raise by method name.
TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
  const char* names[] = {"linear",         "spring",          "easeInQuad",     "easeOutQuad",     "easeInOutQuad",
                         "easeInCubic",    "easeOutCubic",    "easeInOutCubic", "easeInBack",      "easeOutBack",
                         "easeInOutBack",  "easeInBounce",    "easeOutBounce",  "easeInOutBounce", "easeInElastic",
                         "easeOutElastic", "easeInOutElastic"};
  for (const char* n : names) {
    Ease e;
    // The curve is written through the second argument, so a failed lookup must stop the test
    // before `e` is read unset.
    ASSERT_TRUE(easeFromName(n, e)) << n;
    EXPECT_NEAR(ease(e, 0), 0, 1e-4) << n;
    EXPECT_NEAR(ease(e, 1), 1, 1e-4) << n;
    // Input outside 0..1 is clamped before the curve applies: -3 gives the start value and 7 the
    // end value, even for curves that overshoot in between.
    EXPECT_NEAR(ease(e, -3), 0, 1e-4) << n;
    EXPECT_NEAR(ease(e, 7), 1, 1e-4) << n;
  }
  Ease e = Ease::Linear;
  // An unknown name returns false and leaves the output as it was, so a caller's default survives.
  EXPECT_FALSE(easeFromName("easeOutQuart", e));
  EXPECT_EQ(e, Ease::Linear);
  EXPECT_GT(ease(Ease::OutBack, 0.6f), 1.0f);  // overshoots before settling
  EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
  EXPECT_NEAR(ease(Ease::InOutQuad, 0.5f), 0.5f, 1e-5);
}

// Counts callbacks. Registering `Done` under its name lets scene files and `Tween::call` reach it
// by string.
struct Receiver : Component {
  int finished = 0;
  void Done() { ++finished; }
  static void reflect(TypeBuilder<Receiver>& t) { t.method("Done", &Receiver::Done); }
};

class TweenUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type has to be registered before a scene is loaded, because the YAML names it as a
    // component.
    TypeRegistry::instance().add<Receiver>("Receiver");
    dir = std::filesystem::temp_directory_path() /
          ("ct-tweenui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir / "scenes");
    EngineConfig cfg;
    cfg.assetsDir = dir.string();
    engine = std::make_unique<Engine>(cfg);
  }
  void TearDown() override {
    // The engine goes first, while the assets folder it was configured with still exists.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  void useScene(const std::string& yaml) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // load reads it.
    std::ofstream(dir / "scenes/T.yaml") << yaml;
    engine->loadSceneNow("T");
    engine->step();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  // Screen point of a UI-layer object, as a finger would touch it.
  Vec2 onScreen(const std::string& name) {
    // The object must exist in the loaded scene, since the lookup is dereferenced directly.
    Vec3 s = Camera::uiCamera()->worldToScreenPoint(findObject(name)->transform().position());
    return {s.x, s.y};
  }
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
};

TEST_F(TweenUiTest, MoveWaitsForItsDelayRunsOnScaledTimeAndCallsBackOnce) {
  useScene("objects:\n  - {name: A, position: [0, 0, 0], components: {Receiver: {}}}\n");
  GameObject* a = findObject("A");
  TweenOptions o = TweenOptions::with(0.2f, Ease::Linear);
  o.onComplete = Tween::call(a, "Done");
  Tween::moveTo(a, {10, 0, 0}, 1.0f, o);
  steps(10);  // 0.2 s: the delay
  EXPECT_NEAR(a->transform().localPosition().x, 0, 1e-4);
  // 25 frames are 0.5 s of a 1 s move over 10 units, so x is near 5. One frame moves 0.2, which
  // the 0.3 tolerance covers.
  steps(25);  // halfway
  EXPECT_NEAR(a->transform().localPosition().x, 5, 0.3);
  Time::setTimeScale(0.00001f);  // a paused game holds its tweens
  steps(50);
  EXPECT_NEAR(a->transform().localPosition().x, 5, 0.3);
  Time::setTimeScale(1);
  // 0.6 s is more than the 0.5 s left, so the extra frames would also expose a second callback.
  steps(30);
  EXPECT_NEAR(a->transform().localPosition().x, 10, 1e-4);
  EXPECT_EQ(a->getComponent<Receiver>()->finished, 1);
}

TEST_F(TweenUiTest, ADestroyedObjectEndsItsTweensWithoutCallback) {
  useScene("objects:\n  - {name: A, components: {Receiver: {}}}\n  - {name: B, components: {Receiver: {}}}\n");
  GameObject* a = findObject("A");
  Receiver* b = findObject("B")->getComponent<Receiver>();
  TweenOptions o;
  // The callback counts on B, which outlives A, so the count can still be read after A is
  // destroyed.
  o.onComplete = [b] { b->Done(); };
  TweenId id = Tween::scaleTo(a, {2, 2, 2}, 0.5f, o);
  steps(5);
  destroy(a);
  // 0.8 s runs well past the 0.5 s tween's natural end, where a surviving tween would have called
  // back.
  steps(40);
  EXPECT_FALSE(engine->tweens().running(id));
  EXPECT_EQ(b->finished, 0);
}

TEST_F(TweenUiTest, PingPongComesBackAndKeepsGoing) {
  useScene("objects:\n  - {name: A}\n");
  GameObject* a = findObject("A");
  TweenOptions o = TweenOptions::with(0, Ease::Linear);
  o.loop = LoopType::PingPong;
  TweenId id = Tween::moveTo(a, {4, 0, 0}, 0.5f, o);
  // 25 frames make one 0.5 s leg. A frame moves 0.16 units, within the 0.2 tolerance at both
  // turning points.
  steps(25);
  EXPECT_NEAR(a->transform().localPosition().x, 4, 0.2);
  steps(25);
  EXPECT_NEAR(a->transform().localPosition().x, 0, 0.2);
  EXPECT_TRUE(engine->tweens().running(id));
}

// The button and the scale tweener share one Receiver, so its counter mixes both sources. The
// button tests run just a few frames, far short of Pop's 0.5 s, which keeps its finish call out of
// their counts.
const char* kUiScene = R"(objects:
  - name: UI Camera
    layer: UI
    components: {Camera: {ui: true, orthographicSize: 1, depth: 1}}
  - name: Receiver
    components: {Receiver: {}}
  - name: PlayButton
    layer: UI
    position: [0.5, 0.2, 0]
    components:
      BoxCollider: {size: [0.4, 0.2, 0.1]}
      Button: {target: {ref: Receiver}, method: Done}
  - name: Pop
    layer: UI
    components:
      TweenScale: {from: [0, 0, 0], to: [1, 1, 1], duration: 0.5, easing: easeOutBack, eventReceiver: {ref: Receiver}, callWhenFinished: Done}
)";

TEST_F(TweenUiTest, AButtonClicksOnPressAndReleaseOverIt) {
  useScene(kUiScene);
  Receiver* r = findObject("Receiver")->getComponent<Receiver>();
  Vec2 p = onScreen("PlayButton");
  engine->input().pointerDown(p);
  // A frame between press and release lets the held state be seen: the button shrinks, but nothing
  // is called yet.
  steps(1);
  EXPECT_LT(findObject("PlayButton")->transform().localScale().x, 1.0f);  // held: pressed look
  EXPECT_EQ(r->finished, 0);
  engine->input().pointerUp(p);
  steps(1);
  EXPECT_EQ(r->finished, 1);
  EXPECT_NEAR(findObject("PlayButton")->transform().localScale().x, 1.0f, 1e-5);
}

TEST_F(TweenUiTest, ReleasingAwayOrOnAnInactiveButtonDoesNotClick) {
  useScene(kUiScene);
  Receiver* r = findObject("Receiver")->getComponent<Receiver>();
  Vec2 p = onScreen("PlayButton");
  engine->input().pointerDown(p);
  steps(1);
  // The pointer leaves the button before release, so a press that began on it must not count as a
  // click.
  engine->input().pointerMove({p.x + 200, p.y});
  engine->input().pointerUp({p.x + 200, p.y});
  steps(1);
  EXPECT_EQ(r->finished, 0);
  findObject("PlayButton")->setActive(false);
  engine->input().pointerDown(p);
  steps(1);
  engine->input().pointerUp(p);
  steps(1);
  EXPECT_EQ(r->finished, 0);
}

TEST_F(TweenUiTest, TweenerPlaysForwardToItsEndAndNamesItsReceiver) {
  useScene(kUiScene);
  GameObject* pop = findObject("Pop");
  auto* t = pop->getComponent<TweenScale>();
  // Rewinding first gives a known start at scale zero, whatever the frames since loading have
  // done.
  t->resetToBeginning();
  t->playForward();
  steps(2);
  EXPECT_LT(pop->transform().localScale().x, 0.5f);
  // 32 frames in total are 0.64 s, past the 0.5 s duration, so the tweener has stopped at exactly
  // its end scale.
  steps(30);
  EXPECT_NEAR(pop->transform().localScale().x, 1, 1e-4);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(findObject("Receiver")->getComponent<Receiver>()->finished, 1);
}

}  // namespace
