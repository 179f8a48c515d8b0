// Screen helpers on the restaurant scene: camera aspect, kept backdrop, draggable plane,
// scrolling texture, attention shake and sorting-layer setter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "services/ad_just_screen.h"
#include "services/button_animator.h"
#include "services/game_back_ground_script.h"
#include "services/path_layer.h"
#include "services/plane_scroller.h"
#include "services/texture_scroller.h"

namespace {

// Tries small screen components one at a time on a loaded restaurant scene. A test builds a
// Kitchen, makes an object, adds the component, steps frames and reads the camera, transform or
// renderer it should have changed. Kitchen resets the globals before the level is chosen and again
// at the end, so values there do not pass from one test to the next. A step is 0.02 s of game
// time, and the frame counts in the timing tests rest on that.
struct Kitchen {
  game::Harness h;
  explicit Kitchen(game::HarnessOptions o = {}) : h(o) {
    Globals::reset();
    h.setLevel(1, 2);
    h.load("ThemeRestaurent");
  }
  ~Kitchen() { Globals::reset(); }
  engine::GameObject* make(const std::string& name) { return h.engine().activeScene()->createObject(name); }
};

TEST(ScreenHelpers, AspectIsPinnedTo854By480WhileTheSceneLasts) {
  game::HarnessOptions wide;  // a 20:9 phone
  wide.width = 1200;
  wide.height = 540;
  Kitchen k(wide);
  EXPECT_NEAR(engine::Camera::main()->aspect(), 1200.0f / 540.0f, 1e-5);
  engine::GameObject* fit = k.make("Fit");
  fit->addComponent<AdJustScreen>();
  k.h.step();
  // 854 / 480 = 1.7791667, against 1200 / 540 = 2.222 before the component's first step. The
  // height stays at 540.
  EXPECT_NEAR(engine::Camera::main()->aspect(), 1.7791667f, 1e-3);
  EXPECT_EQ(engine::Screen::height(), 540);
  engine::destroy(fit);
  // The step lets the destruction take effect; the screen must then have its full width back.
  k.h.step();
  EXPECT_EQ(engine::Screen::width(), 1200);
}

TEST(ScreenHelpers, KeptBackdropSurvivesASceneLoad) {
  Kitchen k;
  engine::GameObject* g = k.make("Backdrop2");
  g->addComponent<GameBackGroundScript>();
  // Taken before the load and compared afterwards, because a new object with the same name would
  // pass a search by name alone.
  uint64_t id = g->id();
  k.h.load("MainScene");
  k.h.step();
  engine::GameObject* kept = k.h.find("Backdrop2");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->id(), id);
}

TEST(ScreenHelpers, DraggedPlaneFollowsHalfwayAndStaysWithinItsLimits) {
  Kitchen k;
  engine::GameObject* plane = k.make("Plane");
  plane->addComponent<PlaneScroller>();
  k.h.step();
  // One world unit is 48 pixels of the 480-pixel-high game area; a fifth of the pixel motion is
  // the offset, and the plane moves half of it.
  k.h.press(engine::Vec3{0, 0, 0});
  k.h.step();
  EXPECT_TRUE(plane->getComponent<PlaneScroller>()->isMouseClicked);
  k.h.move(engine::Vec3{1, 0, 0});
  k.h.step();
  // One unit is 48 pixels; a fifth of that is 9.6, and half of 9.6 is 4.8.
  EXPECT_NEAR(plane->transform().position().x, 4.8f, 0.05f);
  k.h.move(engine::Vec3{3, 0, 0});
  k.h.step();
  // Three units from the press would give 144 / 5 / 2 = 14.4, so the plane stops at its limit of
  // 9.7.
  EXPECT_FLOAT_EQ(plane->transform().position().x, 9.7f);
  k.h.move(engine::Vec3{-6, 0, 0});
  k.h.step();
  // Six units to the left would give -28.8; the limit is the same on this side.
  EXPECT_FLOAT_EQ(plane->transform().position().x, -9.7f);
  k.h.release();
  k.h.step();
  EXPECT_FALSE(plane->getComponent<PlaneScroller>()->isMouseClicked);
  EXPECT_FLOAT_EQ(plane->transform().position().y, 0);
}

TEST(ScreenHelpers, TextureScrollsAtItsSpeedAndWraps) {
  Kitchen k;
  engine::GameObject* g = k.make("Clouds");
  auto* r = g->addComponent<engine::SpriteRenderer>();
  auto* s = g->addComponent<TextureScroller>();
  s->damper = 0.3f;
  k.h.step(10);  // 0.2 s
  // 0.2 s at a speed of 0.3 gives 0.06, on y only.
  EXPECT_NEAR(r->textureOffset.y, 0.06f, 1e-4f);
  EXPECT_FLOAT_EQ(r->textureOffset.x, 0);
  s->damper = 5;
  k.h.step(11);  // 0.22 s more: 1.1 past the start, wrapped
  // 0.06 + 0.22 * 5 = 1.16, and wrapping takes off the whole 1, leaving 0.16.
  EXPECT_NEAR(r->textureOffset.y, 0.06f + 0.1f, 1e-3f);
}

TEST(ScreenHelpers, AttentionShakeRepeatsWhileShownAndStopsWhenHidden) {
  Kitchen k;
  engine::GameObject* g = k.make("Button");
  g->addComponent<ButtonAnimator>();
  auto still = [&] {
    engine::Vec3 s = g->transform().localScale();
    return std::fabs(s.x - 1) < 1e-5f && std::fabs(s.y - 1) < 1e-5f;
  };
  // Runs all the frames even once movement is seen; stopping early would shift the later checks,
  // whose times are counted from the first frame.
  auto shakesWithin = [&](int frames) {
    bool moved = false;
    for (int i = 0; i < frames; ++i) {
      k.h.step();
      if (!still()) moved = true;
    }
    return moved;
  };
  // 48 frames end at 0.96 s, just short of the first shake, and the next 27 end at 1.5 s.
  EXPECT_FALSE(shakesWithin(48));  // the first second is calm
  EXPECT_TRUE(shakesWithin(27));   // 1.0 .. 1.5 s
  k.h.step(2);
  EXPECT_TRUE(still());
  // These frames run from 1.54 s to 4.44 s, inside the rest that ends at 4.5 s; the 30 after them
  // reach 5.04 s and so cover the second shake.
  EXPECT_FALSE(shakesWithin(145));  // then 3 s of rest
  EXPECT_TRUE(shakesWithin(30));    // and again
  g->setActive(false);
  // Checked without a step in between, so the size has to be restored by the hiding itself.
  EXPECT_TRUE(still()) << "a hidden button comes back at its own size";
  // Six seconds, longer than a full rest and shake together, so a shake still running on the
  // hidden button would have had its turn.
  k.h.step(300);
  EXPECT_TRUE(still());
}

TEST(ScreenHelpers, SortingLayerSetterAppliesKnownLayersOnly) {
  struct Case {
    const char* layer;
    const char* expected;
    int order;
  };
  // An unknown layer name leaves the renderer as it was: the order stays 0 too, although 7 was
  // asked for.
  for (Case c : {Case{"Station", "Station", 7}, Case{"p5", "Default", 0}}) {
    SCOPED_TRACE(c.layer);
    Kitchen k;
    engine::Scene* s = k.h.engine().activeScene();
    engine::GameObject* g = s->createObject("Path");
    g->setActive(false);  // set the fields before it wakes, as a scene file does
    auto* r = g->addComponent<engine::SpriteRenderer>();
    auto* p = g->addComponent<path_layer>();
    p->SortingLayerName = c.layer;
    p->SortingOrder = 7;
    // Waking applies the fields at once; the checks below run without a step.
    g->setActive(true);
    EXPECT_EQ(r->sortingLayer, c.expected);
    EXPECT_EQ(r->sortingOrder, c.order);
  }
}

}  // namespace
