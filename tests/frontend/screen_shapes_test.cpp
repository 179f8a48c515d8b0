// Phones of every shape, through the real scenes: from 16:9 to 21:9 the game fills the width (the
// kitchen stays where it is, backdrops extend, controls keep to the screen's edges and its safe
// area); 4:3 is letterboxed with nothing cut off.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace {

struct Shape {
  int w, h;
};

game::HarnessOptions sized(Shape s) {
  game::HarnessOptions o;
  o.width = s.w;
  o.height = s.h;
  return o;
}

std::string pathOf(engine::GameObject* g) {
  std::string p = g->name();
  for (engine::GameObject* o = g->transform().parentObject(); o; o = o->transform().parentObject()) {
    p = o->name() + "/" + p;
  }
  return p;
}

engine::Camera* cameraOf(engine::GameObject* g) {
  return g->layer() == "UI" ? engine::Camera::uiCamera() : engine::Camera::main();
}

// The controls near a side edge of the design frame (buttons, and the older screens' tap
// objects in the world): for each, which side and how far from it, in half-heights of its camera.
struct EdgeDistance {
  bool left;
  float d;
};
std::map<std::string, EdgeDistance> edgeControls(game::Harness& h, const std::map<std::string, EdgeDistance>* only) {
  std::map<std::string, EdgeDistance> out;
  for (engine::GameObject* g : h.engine().activeScene()->objects()) {
    if (!g->activeInHierarchy() || !g->getComponent<engine::BoxCollider>()) continue;
    const std::string& n = g->name();
    bool tapObject = n.size() > 3 && (n.ends_with("Button") || n.ends_with("Btn"));
    if (!g->getComponent<engine::Button>() && !tapObject) continue;
    // Content that scrolls or pages (theme cards, level blocks) is placed by its strip, not the edge.
    bool scrolls = false;
    for (engine::GameObject* o = g; o && !scrolls; o = o->transform().parentObject()) {
      scrolls = o->getComponent<engine::DragScroll>() != nullptr;
    }
    if (scrolls) continue;
    engine::Camera* cam = cameraOf(g);
    float x = (g->transform().position().x - cam->transform().position().x) / cam->orthographicSize;
    float half = cam->halfWidth() / cam->orthographicSize;
    std::string path = pathOf(g);
    if (only) {
      auto it = only->find(path);
      if (it != only->end()) out[path] = {it->second.left, it->second.left ? x + half : half - x};
    } else if (std::abs(x) > half) {
      continue;  // off screen (a page not shown)
    } else if (x + half < 0.45f) {
      out[path] = {true, x + half};
    } else if (half - x < 0.45f) {
      out[path] = {false, half - x};
    }
  }
  return out;
}

// How much of the screen's left and right edge shows the clearing camera's colour (where no
// picture reaches the edge; a backdrop may have that colour too, so this is compared with 16:9).
float bareEdge(game::Harness& h, engine::Camera* clearing, const std::string& png) {
  EXPECT_TRUE(h.screenshot(png));
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return 1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  engine::Color c = clearing->backgroundColor;
  int bare = 0, all = 0;
  for (int y = 2; y < s->h - 2; y += 6) {
    for (int x : {1, s->w - 2}) {
      Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      bool same = std::abs(r - int(c.r * 255 + 0.5f)) <= 2 && std::abs(g - int(c.g * 255 + 0.5f)) <= 2 &&
                  std::abs(b - int(c.b * 255 + 0.5f)) <= 2;
      bare += same;
      ++all;
    }
  }
  SDL_FreeSurface(s);
  return static_cast<float>(bare) / static_cast<float>(all);
}

void openScene(game::Harness& h, const std::string& scene) {
  Globals::reset();
  if (scene.rfind("Theme", 0) == 0 && scene != "ThemeRestaurent") {
    int theme = scene == "ThemeSeaBeach" ? 2 : scene == "ThemeHome" ? 3 : 4;
    h.setLevel(theme, 12);
  } else {
    h.setLevel(1, 12);
  }
  h.prefs().setString("gameMode", "CAREER");
  h.load(scene);
  h.step(5);
}

const char* const kScenes[] = {"MainScene",
                               "SelectTheme",
                               "RestaurentThemeLevel",
                               "SeaThemeLevel",
                               "HomeThemeLevel",
                               "BakeryThemeLevel",
                               "LevelScene",
                               "HelperScene",
                               "UpgradeScene",
                               "PurchaseScene",
                               "KitchenEquipmentUpgrade",
                               "KitchenInteriorUpgrade",
                               "ThemeRestaurent",
                               "ThemeSeaBeach",
                               "ThemeHome",
                               "ThemeBakery",
                               "ClassicMenu",
                               "ClassicCareer",
                               "ClassicShop",
                               "ClassicCoins",
                               "ClassicKitchen"};

}  // namespace

// The shape rule: the whole output from 16:9 to 21:9, letterboxed below, pillarboxed above.
TEST(ScreenShapes, TheGameAreaFillsPhonesFrom16By9To21By9) {
  struct Case {
    int outW, outH, w, h;
  } cases[] = {{854, 480, 854, 480},     {1200, 540, 1200, 540}, {1170, 540, 1170, 540},
               {2400, 1080, 2400, 1080}, {915, 412, 915, 412},   {1260, 540, 1260, 540},
               {1400, 480, 1120, 480},   {640, 480, 640, 360},   {1024, 768, 1024, 576}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    engine::Screen::fitGameArea(c.outW, c.outH, engine::Screen::kWidestAspect, w, h);
    EXPECT_EQ(w, c.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(h, c.h) << c.outW << "x" << c.outH;
  }
}

// On every scene and shape: the world camera keeps its height and centre (so the kitchen and
// everything played in it stay put), the pictures behind reach both edges of the screen, and every
// control near a side edge of the 16:9 frame the layouts were drawn for stands as far from that
// edge of the wider screen.
TEST(ScreenShapes, EveryScreenFillsTheWidthAndKeepsItsControlsAtTheEdges) {
  const Shape design{854, 480};
  const Shape shapes[] = {{1200, 540}, {1170, 540}, {915, 412}, {640, 480}};
  const std::string png = testing::TempDir() + "screen-shape-" + std::to_string(getpid()) + ".png";
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    std::map<std::string, EdgeDistance> want;
    std::map<std::string, engine::Vec3> kitchen;
    float bareAtDesign = 0;
    {
      game::HarnessOptions o = sized(design);
      o.offscreen = true;
      game::Harness h(o);
      openScene(h, scene);
      engine::Camera* world = engine::Camera::main();
      bareAtDesign = bareEdge(h, world && world->clear ? world : engine::Camera::uiCamera(), png);
      want = edgeControls(h, nullptr);
      for (engine::GameObject* g : h.engine().activeScene()->objects()) {
        if (g->layer() != "UI" && g->getComponent<engine::BoxCollider>())
          kitchen[pathOf(g)] = g->transform().position();
      }
    }
    for (Shape s : shapes) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
      game::HarnessOptions o = sized(s);
      o.offscreen = true;
      game::Harness h(o);
      openScene(h, scene);
      std::map<std::string, EdgeDistance> got = edgeControls(h, &want);
      EXPECT_EQ(got.size(), want.size());
      for (const auto& [path, e] : want) {
        EXPECT_NEAR(got[path].d, e.d, 3e-3) << path;  // 4:3 letterboxes to 16:9, a hair narrower
      }
      for (engine::GameObject* g : h.engine().activeScene()->objects()) {
        auto it = kitchen.find(pathOf(g));
        if (it == kitchen.end() || g->getComponent<engine::ScreenAnchor>()) continue;
        engine::Vec3 p = g->transform().position();
        EXPECT_NEAR(p.x, it->second.x, 1e-4) << it->first;
        EXPECT_NEAR(p.y, it->second.y, 1e-4) << it->first;
      }
      engine::Camera* world = engine::Camera::main();
      if (world) {
        EXPECT_FLOAT_EQ(world->orthographicSize, 5);
        EXPECT_FLOAT_EQ(world->transform().position().x, 0);
      }
      engine::Camera* clearing = world && world->clear ? world : engine::Camera::uiCamera();
      // The edges look as they do at 16:9, where the backdrop covers the frame, not bare.
      EXPECT_LE(bareEdge(h, clearing, png), bareAtDesign + 0.15f) << "the backdrop does not reach the screen's edges";
    }
  }
  std::remove(png.c_str());
}

// The platform's safe area (a notch on the left, rounded corners, a gesture bar) pushes the
// controls that keep to those edges inwards by as much; the kitchen does not move. Insets the
// letterbox's bars already cover count for nothing.
TEST(ScreenShapes, ControlsKeepClearOfTheSafeArea) {
  const Shape wide{1200, 540};
  auto where = [](game::Harness& h, const char* path) { return h.find(path)->transform().position(); };
  engine::Vec3 pause, level, mark, grill;
  {
    game::Harness plain(sized(wide));
    openScene(plain, "ThemeRestaurent");
    pause = where(plain, "LevelHUD/PauseButton");
    level = where(plain, "LevelHUD/ScorePanel/Level");
    mark = where(plain, "LevelHUD/CopyrightText");
    grill = where(plain, "Grill_1");
  }
  {
    game::Harness notched(sized(wide));
    engine::Screen::setSafeAreaInsets({81, 0, 54, 27});
    EXPECT_EQ(engine::Screen::safeArea(), (engine::SafeArea{81, 0, 54, 27}));
    openScene(notched, "ThemeRestaurent");
    const float unitsPerPixel = 2.0f / 540;  // the UI camera's half-height is 1
    EXPECT_NEAR(where(notched, "LevelHUD/ScorePanel/Level").x - level.x, 81 * unitsPerPixel, 1e-4);
    EXPECT_NEAR(pause.x - where(notched, "LevelHUD/PauseButton").x, 54 * unitsPerPixel, 1e-4);
    EXPECT_NEAR(where(notched, "LevelHUD/CopyrightText").y - mark.y, 27 * unitsPerPixel, 1e-4);
    EXPECT_NEAR(where(notched, "Grill_1").x, grill.x, 1e-5);
  }
  {
    game::HarnessOptions o = sized({1400, 480});  // pillarboxed: 140-pixel bars on each side
    o.offscreen = true;
    game::Harness boxed(o);
    engine::Screen::setSafeAreaInsets({100, 0, 160, 0});
    EXPECT_EQ(engine::Screen::safeArea(), (engine::SafeArea{0, 0, 20, 0}));
  }
}

// On a screen wider than 16:9 the customers come into view from x = -11 (the level controller's
// rule): each play scene's post at the left edge stands in front of them there, so a customer
// comes out from behind it instead of popping in at the edge, and a 16:9 screen never shows it.
TEST(ScreenShapes, WideScreensShowCustomersWalkingInFromBehindAPost) {
  struct Case {
    const char* scene;
    int theme;
  } cases[] = {
      {"ThemeRestaurent", 1}, {"ThemeSeaBeach", 2}, {"ThemeHome", 3}, {"ThemeBakery", 4}, {"ClassicKitchen", 1}};
  const float frameLeft = -5.0f * 854.0f / 480.0f;
  for (const Case& c : cases) {
    for (Shape shape : {Shape{1200, 540}, Shape{1260, 540}}) {
      SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(shape.w));
      Globals::reset();
      game::Harness h(sized(shape));
      h.setLevel(c.theme, 12);
      h.prefs().setString("gameMode", "CAREER");
      h.load(c.scene);
      engine::GameObject* customer = nullptr;
      ASSERT_TRUE(h.stepUntil(
          [&] {
            auto all = h.findAllPrefix("Customer_");
            customer = all.empty() ? nullptr : all.front();
            return customer != nullptr;
          },
          60 * 50));
      engine::GameObject* post = h.find("WalkInPost");
      ASSERT_NE(post, nullptr);
      auto* postPicture = post->getComponent<engine::SpriteRenderer>();
      float postLeft = post->transform().position().x - postPicture->size.x / 2;
      float postRight = post->transform().position().x + postPicture->size.x / 2;
      EXPECT_LT(postRight, frameLeft) << "a 16:9 screen would show it";
      engine::Camera* cam = engine::Camera::main();
      EXPECT_LE(postLeft, cam->transform().position().x - cam->halfWidth());
      // The customer as it comes into view: wholly behind the post, which is drawn over it.
      engine::GameObject* body = h.find(customer->name() + "/Body");
      ASSERT_NE(body, nullptr);
      auto* figure = body->getComponent<engine::SpriteRenderer>();
      EXPECT_NEAR(customer->transform().position().x, -11.0f, 0.1f);
      EXPECT_LE(body->transform().position().x + figure->size.x / 2, postRight);
      EXPECT_GT(engine::sortingLayerIndex(postPicture->sortingLayer), engine::sortingLayerIndex(figure->sortingLayer));
    }
  }
}
