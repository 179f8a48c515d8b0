// Drawing through the software renderer: draw order, transforms, the rasterisation cache, text
// placement and shaping, letterboxing and screenshots. Scenes are small fixture files; the
// checks read pixels back from the rendered frame.
#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/harness.h"
#include "engine/assets.h"
#include "engine/i18n.h"
#include "engine/scene.h"
#include "engine/tween.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An asset folder of its own: square test pictures, the real font table and fonts, one scene.
struct RenderFixture {
  fs::path dir;
  RenderFixture() {
    dir = fs::temp_directory_path() / ("ct-render-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "art/t");
    fs::create_directories(dir / "scenes");
    square("red", "#ff0000");
    square("blue", "#0000ff");
    square("white", "#ffffff");
    write("art/t/quad.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<rect width=\"50\" height=\"50\" fill=\"#ff0000\"/>"
          "<rect x=\"50\" width=\"50\" height=\"50\" fill=\"#0000ff\"/>"
          "<rect y=\"50\" width=\"50\" height=\"50\" fill=\"#ffffff\"/>"
          "<rect x=\"50\" y=\"50\" width=\"50\" height=\"50\" fill=\"#00ff00\"/></svg>");
    fs::copy_file(fs::path(COUNTERTOP_ASSETS) / "fonts.yaml", dir / "fonts.yaml");
    fs::copy_file(fs::path(COUNTERTOP_ASSETS) / "sorting_layers.yaml", dir / "sorting_layers.yaml");
    fs::create_directory_symlink(fs::path(COUNTERTOP_ASSETS) / "fonts", dir / "fonts");
  }
  ~RenderFixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << text;
  }
  // Drawn in two pieces, so that it is rasterised at the sizes it is drawn like any picture (one
  // plain rectangle is one flat colour, made once at its own size).
  void square(const std::string& name, const std::string& fill) const {
    write("art/t/" + name + ".svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><rect width=\"100\" "
          "height=\"100\" fill=\"" +
              fill + "\"/><rect x=\"25\" y=\"25\" width=\"50\" height=\"50\" fill=\"" + fill + "\"/></svg>");
  }
  // A scene with a grey-clearing world camera, then `objects` (YAML list items).
  void scene(const std::string& name, const std::string& objects) const {
    write("scenes/" + name + ".yaml",
          "objects:\n"
          "  - name: Cam\n"
          "    tag: MainCamera\n"
          "    position: [0, 0, -10]\n"
          "    components:\n"
          "      Camera: {orthographicSize: 5, backgroundColor: \"#808080\"}\n" +
              objects);
  }
  std::unique_ptr<game::Harness> boot(const std::string& sceneName, int w = 854, int h = 480) const {
    game::HarnessOptions o;
    o.assets = dir.string();
    o.offscreen = true;
    o.width = w;
    o.height = h;
    auto harness = std::make_unique<game::Harness>(o);
    harness->load(sceneName);
    harness->step();
    return harness;
  }
};

struct Rgb {
  int r, g, b;
};

// Output pixel (origin top left) of the last drawn frame.
Rgb pixelAt(Renderer& r, int x, int y) {
  Uint32 p = 0;
  SDL_Rect rect{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0) << SDL_GetError();
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

// The pixel showing world point (x, y) through the standard world camera (48 pixels per unit).
Rgb worldPixel(Renderer& r, float x, float y) {
  float ppu = static_cast<float>(r.gameHeight()) / 10.0f;
  int px = r.gameX() + static_cast<int>(static_cast<float>(r.gameWidth()) / 2 + x * ppu);
  int py = r.gameY() + static_cast<int>(static_cast<float>(r.gameHeight()) / 2 - y * ppu);
  return pixelAt(r, px, py);
}

std::string colourName(Rgb c) {
  if (c.r > 200 && c.g < 60 && c.b < 60) return "red";
  if (c.b > 200 && c.r < 60 && c.g < 60) return "blue";
  if (c.g > 200 && c.r < 60 && c.b < 60) return "green";
  if (c.r > 200 && c.g > 200 && c.b > 200) return "white";
  if (c.r < 20 && c.g < 20 && c.b < 20) return "black";
  if (std::abs(c.r - 128) < 8 && std::abs(c.g - 128) < 8 && std::abs(c.b - 128) < 8) return "grey";
  std::ostringstream s;
  s << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
  return s.str();
}

std::string sprite(const std::string& name, const std::string& pic, const std::string& pos, const std::string& extra,
                   const std::string& layer = "") {
  return "  - name: " + name + "\n" + (layer.empty() ? "" : "    layer: " + layer + "\n") + "    position: " + pos +
         "\n    components:\n      SpriteRenderer: {sprite: {sprite: t/" + pic + "}" +
         (extra.find("size:") == std::string::npos ? ", size: [1, 1]" : "") + (extra.empty() ? "" : ", " + extra) +
         "}\n";
}

}  // namespace

// In every pair the object that must end on top comes first in the file, so scene order alone
// would draw it underneath.
TEST(Render, DrawOrderIsLayerThenOrderThenFarToNear) {
  RenderFixture f;
  std::string objs;
  // Layer beats order and depth.
  objs += sprite("LayerTop", "blue", "[-5, 0, 0]", "sortingLayer: Item");
  objs += sprite("LayerBottom", "red", "[-5, 0, -5]", "sortingLayer: Counter, sortingOrder: 100");
  // Order beats depth.
  objs += sprite("OrderTop", "blue", "[0, 0, 5]", "sortingLayer: Station, sortingOrder: 2");
  objs += sprite("OrderBottom", "red", "[0, 0, -5]", "sortingLayer: Station, sortingOrder: 1");
  // Same layer and order: the nearer (smaller z) is drawn last.
  objs += sprite("Near", "blue", "[5, 0, -1]", "sortingLayer: Item");
  objs += sprite("Far", "red", "[5, 0, 1]", "sortingLayer: Item");
  // The UI camera draws after the world one whatever the layers.
  objs += sprite("WorldOverlay", "red", "[0, -3, 0]", "sortingLayer: Overlay, size: [2, 2]");
  objs += sprite("UiBackground", "white", "[0, -0.6, 0]", "sortingLayer: Background, size: [0.2, 0.2]", "UI");
  objs +=
      "  - name: UICam\n    layer: UI\n    components:\n"
      "      Camera: {orthographicSize: 1, ui: true, depth: 1, clear: false}\n";
  f.scene("Order", objs);
  auto h = f.boot("Order");
  Renderer& r = h->engine().renderer();

  struct Case {
    const char* what;
    float x, y;
    const char* expected;
  } cases[] = {
      {"layer before order and depth", -5, 0, "blue"},
      {"order before depth", 0, 0, "blue"},
      {"nearer on top", 5, 0, "blue"},
      {"UI camera over the world", 0, -3, "white"},
      {"world around the UI sprite", 0.7f, -3, "red"},
      {"camera background", -7, 4, "grey"},
  };
  for (const auto& c : cases) EXPECT_EQ(colourName(worldPixel(r, c.x, c.y)), c.expected) << c.what;
}

TEST(Render, TransformsFlipsAndTextureOffset) {
  // The picture: red top left, blue top right, white bottom left, green bottom right.
  const float L = -0.25f, R = 0.25f, T = 0.25f, B = -0.25f;
  struct Case {
    const char* what;
    std::string transform;  // extra object keys
    std::string fields;     // extra SpriteRenderer fields
    float probeX, probeY;   // relative to the object, in world units
    const char* expected;
  } cases[] = {
      {"plain, top left", "", "", L, T, "red"},
      {"plain, bottom right", "", "", R, B, "green"},
      {"negative x scale mirrors", "    scale: [-1, 1, 1]\n", "", L, T, "blue"},
      {"negative x scale keeps top and bottom", "    scale: [-1, 1, 1]\n", "", L, B, "green"},
      {"negative y scale mirrors", "    scale: [1, -1, 1]\n", "", L, T, "white"},
      {"flipX mirrors", "", "flipX: true", L, T, "blue"},
      {"flipY mirrors", "", "flipY: true", L, T, "white"},
      {"flipX undoes a mirror", "    scale: [-1, 1, 1]\n", "flipX: true", L, T, "red"},
      {"half turn", "    rotation: [0, 0, 180]\n", "", L, T, "green"},
      {"quarter turn takes top left to bottom left", "    rotation: [0, 0, 90]\n", "", L, B, "red"},
      {"quarter turn takes top right to top left", "    rotation: [0, 0, 90]\n", "", L, T, "blue"},
      {"scale stretches", "    scale: [3, 1, 1]\n", "", -1.0f, T, "red"},
      {"offset scrolls half a picture", "", "textureOffset: [0.5, 0]", L, T, "blue"},
      {"offset wraps round", "", "textureOffset: [0.5, 0]", R, T, "red"},
      {"vertical offset scrolls upwards", "", "textureOffset: [0, 0.5]", L, T, "white"},
      {"whole turns of offset change nothing", "", "textureOffset: [2, 3]", L, T, "red"},
      {"a flip mirrors the scrolled picture", "", "flipY: true, textureOffset: [0, 0.5]", L, T, "red"},
      {"a turn carries the scrolled picture", "    rotation: [0, 0, 90]\n", "textureOffset: [0.5, 0]", L, T, "red"},
      {"a turn carries the scrolled picture, bottom", "    rotation: [0, 0, 90]\n", "textureOffset: [0.5, 0]", L, B,
       "blue"},
  };
  RenderFixture f;
  auto place = [](size_t i) {
    return Vec2{-7.0f + 2.5f * static_cast<float>(i % 6), 3.0f - 2.5f * static_cast<float>(i / 6)};
  };
  std::string objs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Vec2 p = place(i);
    objs += "  - name: Obj" + std::to_string(i) + "\n    position: [" + std::to_string(p.x) + ", " +
            std::to_string(p.y) + ", 0]\n" + cases[i].transform +
            "    components:\n      SpriteRenderer: {sprite: {sprite: t/quad}, size: [1, 1]" +
            (cases[i].fields.empty() ? "" : ", " + cases[i].fields) + "}\n";
  }
  f.scene("Transforms", objs);
  auto h = f.boot("Transforms");
  Renderer& r = h->engine().renderer();
  for (size_t i = 0; i < std::size(cases); ++i) {
    Vec2 p = place(i);
    EXPECT_EQ(colourName(worldPixel(r, p.x + cases[i].probeX, p.y + cases[i].probeY)), cases[i].expected)
        << cases[i].what;
  }
}

TEST(Render, ColourTintAndAlphaMix) {
  RenderFixture f;
  f.scene("Tint", sprite("Tinted", "white", "[-2, 0, 0]", "color: [0, 0, 1, 1]") +
                      sprite("Faded", "white", "[2, 0, 0]", "color: [1, 1, 1, 0.5]") +
                      sprite("Hidden", "red", "[0, 3, 0]", "color: [1, 1, 1, 0]"));
  auto h = f.boot("Tint");
  Renderer& r = h->engine().renderer();
  EXPECT_EQ(colourName(worldPixel(r, -2, 0)), "blue");
  Rgb faded = worldPixel(r, 2, 0);  // half white over grey 128
  EXPECT_NEAR(faded.r, 191, 4);
  EXPECT_NEAR(faded.g, 191, 4);
  EXPECT_EQ(colourName(worldPixel(r, 0, 3)), "grey");
}

TEST(Render, SvgRasterisedOncePerSizeBucketThenCached) {
  RenderFixture f;
  f.scene("Cache", sprite("Pic", "red", "[0, 0, 0]", ""));
  auto h = f.boot("Cache");
  Renderer& r = h->engine().renderer();
  auto* pic = h->find("Pic")->getComponent<SpriteRenderer>();
  auto drawAt = [&](float s) {
    pic->size = {s, s};
    h->step();
  };
  drawAt(1.2f);
  uint64_t base = r.rasterisations();
  EXPECT_GE(base, 1u);
  drawAt(4.0f);
  EXPECT_EQ(r.rasterisations(), base + 1) << "a new size is rasterised";
  for (float s : {1.2f, 4.0f, 1.2f, 4.0f}) drawAt(s);
  EXPECT_EQ(r.rasterisations(), base + 1) << "both sizes come from the cache";
  // A small change (a tween's step) stays in the same bucket.
  for (float s = 1.2f; s <= 1.3f; s += 0.01f) drawAt(s);
  EXPECT_EQ(r.rasterisations(), base + 1);
  // The cached picture is the right one at the new size.
  drawAt(4.0f);
  EXPECT_EQ(colourName(worldPixel(r, 1.9f, 1.9f)), "red");
  EXPECT_EQ(colourName(worldPixel(r, 2.1f, 0)), "grey");
}

// A full-screen shade of one colour is made once at its own 16 pixels and stretched, and shows
// its colour to its edges at every size.
TEST(Render, FlatColourIsMadeOnceAtItsOwnSize) {
  RenderFixture f;
  f.write("art/t/shade.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\" width=\"16\" height=\"16\">"
          "<rect width=\"16\" height=\"16\" fill=\"#0000ff\"/></svg>");
  f.scene("Shade", sprite("Shade", "shade", "[0, 0, 0]", "size: [2, 2]"));
  auto h = f.boot("Shade");
  Renderer& r = h->engine().renderer();
  auto* shade = h->find("Shade")->getComponent<SpriteRenderer>();
  const uint64_t made = r.rasterisations();
  for (float side : {2.0f, 9.0f, 17.8f}) {
    shade->size = {side, side * 0.56f};
    h->step();
    const float x = side / 2 - 0.05f, y = side * 0.28f - 0.05f;
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {x, y}, {-x, -y}, {x, -y}}) {
      EXPECT_EQ(colourName(worldPixel(r, px, py)), "blue") << side << " at " << px << ", " << py;
    }
    if (side < 17) {
      EXPECT_EQ(colourName(worldPixel(r, x + 0.1f, 0)), "grey") << side;
    }
  }
  EXPECT_EQ(r.rasterisations(), made) << "no other size was made";
  EXPECT_EQ(r.textureBytes().sprites, 16u * 16u * 4u);
}

// A picture scaled up in a tween is rasterised at the sizes it passes through; those it has
// passed go, so that a popup's opening does not leave a dozen copies of its card behind.
TEST(Render, SizesATweenPassedThroughAreFreed) {
  RenderFixture f;
  f.scene("Grow", sprite("Card", "quad", "[0, 0, 0]", "size: [0.5, 0.5]"));
  auto h = f.boot("Grow");
  Renderer& r = h->engine().renderer();
  auto* card = h->find("Card")->getComponent<SpriteRenderer>();
  h->step(5);
  const uint64_t before = r.rasterisations();
  for (float s = 0.5f; s <= 8.0f; s += 0.4f) {
    card->size = {s, s};
    h->step();
  }
  card->size = {8, 8};
  h->step(5);
  EXPECT_GT(r.rasterisations() - before, 8u) << "it passed through many sizes";
  // 8 units at 48 pixels a unit: the last size, and at most the two before it.
  const size_t last = 384u * 384u * 4u;
  EXPECT_LE(r.textureBytes().sprites, last + 2 * 352u * 352u * 4u);
  EXPECT_EQ(colourName(worldPixel(r, -2, 2)), "red");
  EXPECT_EQ(colourName(worldPixel(r, 2, -2)), "green");
}

// Every picture a scene can show is made on the loader threads before it is shown: a template's
// small picture (a customer) and its big one (a level-end panel) alike, and the parts of the
// scene hidden at its start (a pause panel). Shown later, they cost the frame nothing, and a
// panel that opens with a tween is drawn smaller from its picture at rest.
TEST(Render, EveryPictureAScreenCanShowIsMadeAhead) {
  RenderFixture f;
  f.scene("Tpl", sprite("Big", "quad", "[0, 0, 0]", "") + sprite("Small", "blue", "[4, 0, 0]", "") +
                     sprite("Hidden", "red", "[-5, 3, 0]", "size: [2, 2]"));
  auto h = f.boot("Tpl");
  Renderer& r = h->engine().renderer();
  engine::GameObject* big = h->find("Big");
  engine::GameObject* small = h->find("Small");
  engine::GameObject* hidden = h->find("Hidden");
  big->setActive(false);
  small->setActive(false);
  hidden->setActive(false);
  big->getComponent<SpriteRenderer>()->size = {9, 9};  // 432 pixels a side: 729 KiB
  small->getComponent<SpriteRenderer>()->size = {1.6f, 1.6f};
  hidden->getComponent<SpriteRenderer>()->size = {2.2f, 2.2f};
  auto batch = r.preparePictures({h->engine().activeScene()}, {big, small});
  EXPECT_EQ(Renderer::pictureCount(*batch), 3u);
  ASSERT_TRUE(r.uploadPictures(*batch, std::chrono::steady_clock::now(), true));
  const uint64_t made = r.rasterisations(), asked = r.picturesDemanded();
  for (engine::GameObject* g : {small, big, hidden}) {
    g->setActive(true);
    h->step();
  }
  EXPECT_EQ(r.rasterisations(), made) << "nothing made in a frame";
  EXPECT_EQ(r.picturesDemanded(), asked);
  EXPECT_EQ(colourName(worldPixel(r, -2, 2)), "red");
  EXPECT_EQ(colourName(worldPixel(r, 2, -2)), "green");
  EXPECT_EQ(colourName(worldPixel(r, -5, 3)), "red");
}

// In real time a frame never makes a picture itself: a size nobody made ahead is asked of the
// loader threads, the nearest size there is stands in (drawn larger or smaller), and the picture
// shows from the frame it arrives in. Up to twice the size drawn smaller needs no new one.
TEST(Render, AFrameAsksTheLoaderThreadsForAPictureAndDrawsTheNearestMeanwhile) {
  RenderFixture f;
  f.scene("Demand", sprite("P", "red", "[0, 0, 0]", ""));
  auto h = f.boot("Demand");
  Renderer& r = h->engine().renderer();
  r.setWaitForPictures(false);
  h->step(2);
  engine::GameObject* p = h->find("P");
  const uint64_t asked = r.picturesDemanded(), made = r.rasterisations();
  p->transform().setLocalScale({0.6f, 0.6f, 1});
  h->step();
  EXPECT_EQ(r.picturesDemanded(), asked) << "drawn smaller from the picture there is";
  EXPECT_EQ(colourName(worldPixel(r, 0, 0)), "red");
  p->transform().setLocalScale({3, 3, 1});
  h->step();
  EXPECT_EQ(r.picturesDemanded(), asked + 1);
  EXPECT_EQ(colourName(worldPixel(r, 1.2f, 1.2f)), "red") << "the smaller one stands in, stretched";
  EXPECT_TRUE(h->stepUntil([&] { return r.rasterisations() > made; }, 500)) << "made on the loader threads";
  h->step();
  EXPECT_EQ(r.picturesDemanded(), asked + 1) << "asked for once";
  EXPECT_EQ(colourName(worldPixel(r, 1.2f, 1.2f)), "red");
  EXPECT_EQ(colourName(worldPixel(r, 1.7f, 0)), "grey") << "and no bigger than it is";
}

TEST(Render, SpriteCacheStaysWithinItsBudget) {
  RenderFixture f;
  const char* pics[] = {"red", "blue", "white", "quad", "red2"};
  f.square("red2", "#ff0000");
  std::string objs;
  for (int i = 0; i < 5; ++i) {
    objs += sprite(std::string("P") + std::to_string(i), pics[i], "[" + std::to_string(-6 + 3 * i) + ", 0, 0]", "");
  }
  f.scene("Budget", objs);
  auto h = f.boot("Budget");
  Renderer& r = h->engine().renderer();
  const size_t one = 48 * 48 * 4;  // a 1-unit picture at 48 pixels per unit
  r.setSpriteCacheBudget(3 * one);
  h->step();
  EXPECT_LE(r.textureCacheSize(), 3u);
  // Pictures evicted while the frame is drawn still show.
  const char* shown[] = {"red", "blue", "white", "white", "red"};  // quad: its bottom left at the probe
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(colourName(worldPixel(r, -6.0f + 3.0f * i - 0.25f, -0.25f)), shown[i]) << pics[i];
  }
  // Two pictures fit: once cached they are not rasterised again.
  for (int i = 2; i < 5; ++i) h->find("P" + std::to_string(i))->setActive(false);
  h->step(2);
  uint64_t settled = r.rasterisations();
  h->step(5);
  EXPECT_EQ(r.rasterisations(), settled);
}

namespace {

// Horizontal extent (output pixels) of non-background pixels on row y.
std::pair<int, int> inkSpan(Renderer& r, int y) {
  int lo = -1, hi = -1;
  std::vector<Uint32> row(static_cast<size_t>(r.gameWidth()));
  SDL_Rect rect{r.gameX(), y, r.gameWidth(), 1};
  SDL_RenderReadPixels(r.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, row.data(), r.gameWidth() * 4);
  for (int x = 0; x < r.gameWidth(); ++x) {
    Uint32 p = row[static_cast<size_t>(x)];
    int red = int((p >> 16) & 0xff);
    if (red > 200) {
      if (lo < 0) lo = x;
      hi = x;
    }
  }
  return {lo, hi};
}

// The widest ink extent over the rows of a line of text centred on output row y.
std::pair<int, int> textSpan(Renderer& r, int y, int halfHeight) {
  int lo = 1 << 30, hi = -1;
  for (int row = y - halfHeight; row <= y + halfHeight; ++row) {
    auto [a, b] = inkSpan(r, row);
    if (a >= 0) {
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    }
  }
  return {hi < 0 ? -1 : lo, hi};
}

std::string label(const std::string& name, const std::string& pos, const std::string& fields) {
  return "  - name: " + name + "\n    position: " + pos + "\n    components:\n      Label: {color: \"#ffffff\", " +
         fields + "}\n";
}

}  // namespace

TEST(Render, LabelAlignmentAndShrinkToFit) {
  RenderFixture f;
  // Rows 2 units apart, each line one unit (48 px) high, anchored at x = 0 (pixel 427).
  f.scene("Labels",
          label("Left", "[0, 3, 0]", "text: HHHH, fontSize: 1, alignment: left") +
              label("Center", "[0, 1, 0]", "text: HHHH, fontSize: 1, alignment: center") +
              label("Right", "[0, -1, 0]", "text: HHHH, fontSize: 1, alignment: right") +
              label("Long", "[0, -3, 0]", "text: \"A text much too long for its box\", fontSize: 1, maxWidth: 4"));
  auto h = f.boot("Labels");
  Renderer& r = h->engine().renderer();
  const int anchor = 427, tol = 6;
  auto rowOf = [](float y) { return static_cast<int>(240 - y * 48); };

  auto [l0, l1] = textSpan(r, rowOf(3), 12);
  ASSERT_GE(l0, 0) << "left label drawn";
  EXPECT_NEAR(l0, anchor, tol);
  EXPECT_GT(l1, anchor + 60);

  auto [c0, c1] = textSpan(r, rowOf(1), 12);
  ASSERT_GE(c0, 0);
  EXPECT_NEAR((c0 + c1) / 2, anchor, tol);
  EXPECT_NEAR(c1 - c0, l1 - l0, 2) << "the same text is as wide whatever its alignment";

  auto [r0, r1] = textSpan(r, rowOf(-1), 12);
  ASSERT_GE(r0, 0);
  EXPECT_NEAR(r1, anchor, tol);

  auto [m0, m1] = textSpan(r, rowOf(-3), 10);
  ASSERT_GE(m0, 0);
  EXPECT_LE(m1 - m0, 4 * 48) << "shrunk to its 4-unit box";
  EXPECT_GE(m1 - m0, 4 * 48 - 24) << "shrunk to fit, not further";
}

// The main thread never makes a text's letters: a hidden label's text (a panel's) is made on
// the loader threads ahead of showing, and in real time a changed text is drawn from the label's
// last one until the threads have made it, then shown, in a still run too (drawn again then).
TEST(Render, TextsAreMadeOnTheLoaderThreadsAheadOrMeanwhile) {
  RenderFixture f;
  f.scene("Texts", sprite("A", "blue", "[-6, -3, 0]", "") + sprite("B", "blue", "[-4, -3, 0]", "") +
                       label("Count", "[0, 2, 0]", "text: \"12\", fontSize: 1") +
                       sprite("C", "blue", "[4, -3, 0]", "sortingOrder: 2") +
                       "  - name: Panel\n    active: false\n    children:\n" +
                       "      - name: Title\n        position: [0, -1, 0]\n        components:\n"
                       "          Label: {color: \"#ffffff\", text: HHHHHH, fontSize: 1}\n");
  auto h = f.boot("Texts");
  Renderer& r = h->engine().renderer();
  auto rowOf = [](float y) { return static_cast<int>(240 - y * 48); };
  h->step(40);  // everything still: drawn into a run
  const uint64_t taken = r.textRenders();
  EXPECT_GE(r.textsAsked(), 2u) << "the shown label's and the hidden one's";

  h->find("Panel")->setActive(true);
  h->step();
  EXPECT_EQ(r.textRenders(), taken) << "the hidden label's text was made ahead";
  auto [t0, t1] = textSpan(r, rowOf(-1), 12);
  EXPECT_GT(t1 - t0, 100) << "and shows in the frame it appears";

  r.setWaitForPictures(false);
  auto [n0, n1] = textSpan(r, rowOf(2), 12);
  ASSERT_GE(n0, 0);
  h->find("Count")->getComponent<engine::Label>()->text = "12345678";
  h->step();
  auto [m0, m1] = textSpan(r, rowOf(2), 12);
  EXPECT_GE(m0, 0) << "never blank: the last text stands in while the new one is made";
  ASSERT_TRUE(h->stepUntil([&] { return r.textRenders() > taken; }, 500)) << "made on the loader threads";
  h->step();
  auto [w0, w1] = textSpan(r, rowOf(2), 12);
  EXPECT_GT(w1 - w0, 3 * (n1 - n0)) << "the new text shows once it came";
}

TEST(Render, TextTallerThanTheLargestRenderIsStillDrawnAtItsSize) {
  // Ink height of a capital I in the middle column, at two line heights: 288 px and 576 px.
  auto inkHeight = [](float fontSize) {
    RenderFixture f;
    f.scene("Tall", label("I", "[0, 0, 0]", "text: I, fontSize: " + std::to_string(fontSize)));
    auto h = f.boot("Tall");
    Renderer& r = h->engine().renderer();
    int top = -1, bottom = -1;
    for (int y = 0; y < r.gameHeight(); ++y) {
      if (pixelAt(r, r.gameWidth() / 2, y).r > 200) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    return top < 0 ? 0 : bottom - top + 1;
  };
  int normal = inkHeight(6), tall = inkHeight(12);
  ASSERT_GT(normal, 100);
  EXPECT_NEAR(static_cast<double>(tall) / normal, 2.0, 0.06) << normal << " px, then " << tall << " px";
}

TEST(Render, GrowingLabelRendersAFewSizesNotEveryFrame) {
  RenderFixture f;
  f.scene("Grow", label("Pop", "[0, 0, 0]", "text: \"+25\", fontSize: 1"));
  auto h = f.boot("Grow");
  Renderer& r = h->engine().renderer();
  GameObject* pop = h->find("Pop");
  uint64_t before = r.textRenders();
  // A floating score growing from 1 to 3 times its size over 100 frames: 48 to 144 px.
  for (int i = 0; i <= 100; ++i) {
    float s = 1.0f + 2.0f * static_cast<float>(i) / 100.0f;
    pop->transform().setLocalScale({s, s, 1});
    h->step();
  }
  EXPECT_LE(r.textRenders() - before, 16u);
  auto [x0, x1] = textSpan(r, 240, 20);
  ASSERT_GE(x0, 0);
  EXPECT_GT(x1 - x0, 3 * 40) << "drawn at its grown size";
}

TEST(Render, MultiLineLabelStacksLines) {
  RenderFixture f;
  f.scene("Lines", label("Two", "[0, 0, 0]", "text: \"HHHH\\nHH\", fontSize: 1, alignment: left"));
  auto h = f.boot("Lines");
  Renderer& r = h->engine().renderer();
  // Two lines centred on the position: the first above it, the second below.
  auto [a0, a1] = textSpan(r, 240 - 24, 8);
  auto [b0, b1] = textSpan(r, 240 + 24, 8);
  ASSERT_GE(a0, 0);
  ASSERT_GE(b0, 0);
  EXPECT_NEAR(a0, b0, 3) << "left aligned lines start together";
  EXPECT_GT(a1 - a0, (b1 - b0) * 3 / 2) << "the first line is the longer";
}

TEST(Render, HindiIsShapedAndDrawn) {
  int major = 0, minor = 0, patch = 0;
  TTF_GetHarfBuzzVersion(&major, &minor, &patch);
  ASSERT_GT(major, 0) << "text shaping needs SDL_ttf built with HarfBuzz";

  RenderFixture f;
  f.scene("Hindi", label("Text", "[0, 0, 0]", "text: \"क्षत्रिय\", fontSize: 1"));
  auto h = f.boot("Hindi");
  Loc::setLanguage("hi");
  h->step();
  Renderer& r = h->engine().renderer();
  auto [x0, x1] = textSpan(r, 240, 12);
  ASSERT_GE(x0, 0) << "Devanagari text drew nothing";

  // Shaped, the conjuncts (क्ष, त्र) are single glyphs and the word is far narrower than its
  // letters side by side. Measure both at the label's line height (48 px) and compare with
  // what was drawn.
  Font deva = h->engine().assets().fontForLanguage("hi");
  ASSERT_TRUE(deva);
  EXPECT_EQ(deva->script, "Deva");
  TTF_Font* font = TTF_OpenFontIndex(deva->path.c_str(), 64, deva->faceIndex);
  ASSERT_TRUE(font) << TTF_GetError();
  TTF_SetFontSize(font, static_cast<int>(std::lround(48.0 * 64 / TTF_FontHeight(font))));
  int shaped = 0, unshaped = 0, hgt = 0;
  TTF_SetFontScriptName(font, "Deva");
  ASSERT_EQ(TTF_SizeUTF8(font, "क्षत्रिय", &shaped, &hgt), 0);
  TTF_SetFontScriptName(font, "Latn");  // no Devanagari rules: letter after letter
  ASSERT_EQ(TTF_SizeUTF8(font, "क्षत्रिय", &unshaped, &hgt), 0);
  TTF_CloseFont(font);
  ASSERT_LT(shaped * 5, unshaped * 4) << "the font shapes conjuncts";
  int drawn = x1 - x0 + 1;
  EXPECT_NEAR(drawn, shaped, 8) << "drawn " << drawn << " px, shaped " << shaped << ", unshaped " << unshaped;
  Loc::setLanguage("en");
}

// Devanagari letters hang from a headline high in the line: drawn plainly they sit well above
// where Latin letters sit in the same button. The face's drop brings them level.
TEST(Render, HindiSitsAtTheHeightOfLatinInAButton) {
  const std::vector<std::pair<std::string, std::string>> pairs{
      {"Buy", "खरीदें"}, {"Store", "स्टोर"}, {"Shop", "दुकान"}, {"Coming soon", "जल्द आ रहा है"}};
  // The middle row of the ink, in output pixels, of a one-unit (48 px) line at the origin.
  auto inkMiddle = [](const std::string& text, const std::string& lang) {
    RenderFixture f;
    f.scene("Button", label("Text", "[0, 0, 0]", "text: \"" + text + "\", fontSize: 1"));
    auto h = f.boot("Button");
    Loc::setLanguage(lang);
    h->step();
    Renderer& r = h->engine().renderer();
    int top = -1, bottom = -1;
    for (int y = 240 - 48; y <= 240 + 48; ++y) {
      if (inkSpan(r, y).first >= 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    Loc::setLanguage("en");
    EXPECT_GE(top, 0) << text;
    return (top + bottom) / 2.0;
  };
  double sum = 0;
  for (const auto& [en, hi] : pairs) {
    double d = inkMiddle(hi, "hi") - inkMiddle(en, "en");
    EXPECT_LT(std::abs(d), 0.15 * 48) << en << " / " << hi << ": " << d << " px apart";
    sum += d;
  }
  // Without the drop these sat 9 px higher on average, the worst 12 px.
  EXPECT_LT(std::abs(sum / static_cast<double>(pairs.size())), 0.06 * 48) << "mean " << sum / pairs.size() << " px";
}

TEST(Render, LatinFaceFallsBackForOtherScripts) {
  RenderFixture f;
  // A title face (Latin only) asked to draw Korean still draws it, in the Korean face.
  f.scene("Fallback", label("Text", "[0, 0, 0]", "text: \"한국어\", fontSize: 1, font: {font: title}"));
  auto h = f.boot("Fallback");
  Renderer& r = h->engine().renderer();
  auto [x0, x1] = textSpan(r, 240, 12);
  ASSERT_GE(x0, 0);
  EXPECT_GT(x1 - x0, 80) << "three Hangul syllables, not three missing-glyph boxes";
}

// The Devanagari face has no Latin letters: a word left untranslated under Hindi (the game's
// name, "x5") is drawn exactly as in English, not as missing-glyph boxes.
TEST(Render, LatinWordsUnderHindiUseTheLatinFace) {
  RenderFixture f;
  f.scene("Untranslated", label("Text", "[0, 0, 0]", "text: \"Countertop x5\", fontSize: 1"));
  auto h = f.boot("Untranslated");
  Renderer& r = h->engine().renderer();
  Loc::setLanguage("en");
  h->step(1);
  auto english = textSpan(r, 240, 12);
  Loc::setLanguage("hi");
  h->step(1);
  auto hindi = textSpan(r, 240, 12);
  ASSERT_GE(english.first, 0);
  EXPECT_EQ(hindi, english);
}

// The game area is the whole output from the design frame's shape (16:9) to 21:9; a narrower
// output (4:3) is letterboxed top and bottom, a wider one pillarboxed.
TEST(Render, ScreenshotIsTheGameAreaAndLetterboxIsBlack) {
  struct Case {
    int outW, outH, pngW, pngH;
  } cases[] = {{854, 480, 854, 480}, {1200, 540, 1200, 540}, {1170, 540, 1170, 540}, {1400, 480, 1120, 480},
               {854, 600, 854, 480}, {640, 480, 640, 360},   {1280, 720, 1280, 720}};
  RenderFixture f;
  // A picture far larger than the view: it must stay inside the game area.
  f.scene("Shot", sprite("Huge", "white", "[0, 0, 0]", "size: [40, 40]"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    auto h = f.boot("Shot", c.outW, c.outH);
    Renderer& r = h->engine().renderer();
    EXPECT_EQ(r.gameWidth(), c.pngW);
    EXPECT_EQ(r.gameHeight(), c.pngH);
    if (c.outW > c.pngW) {
      EXPECT_EQ(colourName(pixelAt(r, 2, c.outH / 2)), "black");
    }
    if (c.outH > c.pngH) {
      EXPECT_EQ(colourName(pixelAt(r, c.outW / 2, 2)), "black");
    }
    fs::path png = f.dir / "shot.png";
    ASSERT_TRUE(h->screenshot(png.string()));
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, c.pngW);
    EXPECT_EQ(s->h, c.pngH);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 corner = static_cast<Uint32*>(argb->pixels)[0];
    EXPECT_EQ(colourName({int((corner >> 16) & 0xff), int((corner >> 8) & 0xff), int(corner & 0xff)}), "white")
        << "the picture holds the game, not the bars";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
  }
}

// Drawables that stand still are drawn once into a texture (with the camera's clear when they are
// the first); any change to one of them shows in the very next frame, and a half-transparent one
// over the others keeps its colour. The mover, drawn after the backdrop, splits them in two.
TEST(Render, UnchangedDrawablesAreDrawnOnceAndEveryChangeShowsAtOnce) {
  RenderFixture f;
  f.scene("Still",
          sprite("Back", "white", "[0, 0, 1]", "size: [17.8, 10], sortingLayer: Background") +
              sprite("A", "white", "[-4, 0, 0]", "sortingLayer: Station, color: [1, 0, 0, 1]") +
              sprite("B", "blue", "[-2, 0, 0]", "sortingLayer: Station") +
              sprite("C", "red", "[2, 0, 0]", "sortingLayer: Station") +
              sprite("Veil", "blue", "[2.6, 0, -1]", "size: [1.6, 1], sortingLayer: Item, color: [1, 1, 1, 0.5]") +
              sprite("Mover", "red", "[6, 2, 0]", "sortingLayer: Station, sortingOrder: -1"));
  auto h = f.boot("Still");
  Renderer& r = h->engine().renderer();
  auto* mover = h->find("Mover");
  auto frame = [&](int n = 1) {
    for (int i = 0; i < n; ++i) {
      Vec3 p = mover->transform().position();
      mover->transform().setPosition({p.x, p.y > 2 ? 1.5f : 2.5f, 0});  // one that never stands still
      h->step();
    }
  };
  frame(20);
  ASSERT_GT(r.layerCompositions(), 0u) << "the still ones were drawn into a texture";
  uint64_t calls = r.drawCalls();
  frame();
  EXPECT_LE(r.drawCalls() - calls, 3u) << "a texture or two and the mover, not every drawable";
  // Half-transparent blue over white and over red, as when drawn one by one.
  Rgb overWhite = worldPixel(r, 3.0f, 0.2f), overRed = worldPixel(r, 2.2f, 0.2f);
  EXPECT_NEAR(overWhite.r, 127, 4);
  EXPECT_NEAR(overWhite.b, 255, 4);
  EXPECT_NEAR(overRed.r, 127, 4);
  EXPECT_NEAR(overRed.g, 0, 4);
  EXPECT_NEAR(overRed.b, 128, 4);

  auto renderer = [&](const char* name) { return h->find(name)->getComponent<SpriteRenderer>(); };
  struct Change {
    const char* what;
    std::function<void()> apply;
    float x, y;
    const char* expected;
  } changes[] = {
      {"recoloured",
       [&] {
         renderer("A")->color = {0, 1, 0, 1};
       },
       -4, 0.3f, "green"},
      {"another picture",
       [&] {
         renderer("A")->sprite = renderer("B")->sprite;
         renderer("A")->color = Color::white();
       },
       -4, 0.3f, "blue"},
      {"moved",
       [&] {
         h->find("B")->transform().setPosition({-2, 3, 0});
       },
       -2, 3, "blue"},
      {"moved away from", [] {}, -2, 0, "white"},
      {"hidden", [&] { h->find("C")->setActive(false); }, 1.7f, -0.3f, "white"},
      {"shown again", [&] { h->find("C")->setActive(true); }, 1.7f, -0.3f, "red"},
      {"the backdrop turned off", [&] { renderer("Back")->setEnabled(false); }, 6, -3, "grey"},
  };
  for (const Change& c : changes) {
    frame(20);  // long enough to be in a texture again
    c.apply();
    frame();
    EXPECT_EQ(colourName(worldPixel(r, c.x, c.y)), c.expected) << c.what;
  }
}

// Still drawables in the four corners (a HUD) are kept as four small textures, not one the size
// of the screen, and show as drawn one by one.
TEST(Render, StillRunsCoverOnlyWhatTheyDraw) {
  RenderFixture f;
  std::string objs = sprite("Back", "white", "[0, 0, 1]", "size: [17.8, 10], sortingLayer: Background") +
                     sprite("Mover", "red", "[0, 0, 0]", "sortingLayer: Station");
  const char* pics[] = {"red", "blue", "blue", "red"};
  const float xs[] = {-8, 8, -8, 8}, ys[] = {4.5f, 4.5f, -4.5f, -4.5f};
  for (int i = 0; i < 4; ++i) {
    objs += sprite("Corner" + std::to_string(i), pics[i],
                   "[" + std::to_string(xs[i]) + ", " + std::to_string(ys[i]) + ", 0]", "sortingLayer: Item");
  }
  objs += sprite("Veil", "blue", "[8, 4, -1]", "size: [1, 1], sortingLayer: Popup, color: [1, 1, 1, 0.5]");
  f.scene("Corners", objs);
  auto h = f.boot("Corners");
  Renderer& r = h->engine().renderer();
  auto* mover = h->find("Mover");
  for (int i = 0; i < 20; ++i) {
    mover->transform().setPosition({0, i % 2 ? 0.5f : -0.5f, 0});
    h->step();
  }
  ASSERT_GT(r.layerCompositions(), 0u);
  const size_t screen = 854u * 480u * 4u;
  // The corners about a unit square each, beside the camera's first stretch, the backdrop (which
  // SDL's software renderer copies from a run as cheaply as it clears: a screen).
  EXPECT_GT(r.textureBytes().runs, screen);
  EXPECT_LT(r.textureBytes().runs, screen + screen / 8);
  for (int i = 0; i < 4; ++i) {
    const float x = xs[i] + (xs[i] < 0 ? 0.25f : -0.25f), y = ys[i] + (ys[i] < 0 ? 0.25f : -0.25f);
    EXPECT_EQ(colourName(worldPixel(r, x, y)), pics[i]) << i;
  }
  EXPECT_EQ(colourName(worldPixel(r, -4, 2)), "white");
  // Half-transparent blue over the blue corner and over the white backdrop.
  Rgb overBack = worldPixel(r, 8.1f, 3.6f);
  EXPECT_NEAR(overBack.r, 127, 4);
  EXPECT_NEAR(overBack.b, 255, 4);
}

// A run whose drawables change now and then keeps its textures: the patches a change touches
// are drawn again in place, and the screen shows what drawing one by one shows. A drawable that
// left the run and comes back finds its own place again, though another took its old one
// meanwhile (a HUD's label that was animated for a while, a popup's part shown meanwhile).
TEST(Render, StillRunsAreUpdatedInPlace) {
  RenderFixture f;
  f.scene("InPlace",
          sprite("Back", "white", "[0, 0, 1]", "size: [17.8, 10], sortingLayer: Background") +
              sprite("Mover", "red", "[0, 0, 0]", "sortingLayer: Station") +
              sprite("H1", "blue", "[-7, 4, 0]", "sortingLayer: HUD, sortingOrder: 0") +
              sprite("H2", "white", "[7, 4, 0]", "sortingLayer: HUD, sortingOrder: 1") +
              sprite("H3", "blue", "[-6, 4, 0]", "sortingLayer: HUD, sortingOrder: 2") +
              sprite("Late", "green", "[-6.5, 4, 0]", "size: [0.4, 0.4], sortingLayer: HUD, sortingOrder: 3") +
              sprite("Bar", "red", "[7, -4, 0]", "sortingLayer: HUD, sortingOrder: 4"));
  f.square("green", "#00ff00");
  auto h = f.boot("InPlace");
  Renderer& r = h->engine().renderer();
  auto* mover = h->find("Mover");
  auto frame = [&](int n = 1, GameObject* animated = nullptr) {
    for (int i = 0; i < n; ++i) {
      Vec3 p = mover->transform().position();
      mover->transform().setPosition({p.x, p.y > 0 ? -0.5f : 0.5f, 0});
      if (animated) animated->markAnimated();
      h->step();
    }
  };
  h->find("Late")->setActive(false);
  frame(30);
  const uint64_t made = r.layerCompositions(), repainted = r.layerRepaints();
  EXPECT_EQ(colourName(worldPixel(r, 7, -4)), "red");

  // Changes inside the patches: drawn again in place, no texture made.
  auto renderer = [&](const char* name) { return h->find(name)->getComponent<SpriteRenderer>(); };
  renderer("H2")->color = {0, 1, 0, 1};
  frame();
  EXPECT_EQ(colourName(worldPixel(r, 7, 4)), "green");
  h->find("H3")->transform().setPosition({-6.2f, 4, 0});
  frame();
  EXPECT_EQ(colourName(worldPixel(r, -6.6f, 4)), "blue");
  EXPECT_EQ(colourName(worldPixel(r, -5.65f, 4)), "white") << "where it was";
  EXPECT_EQ(r.layerCompositions(), made);
  EXPECT_GT(r.layerRepaints(), repainted);

  // The bar is animated for a while: drawn on its own, out of the run. Meanwhile a small picture
  // comes into the run's first patch and takes the bar's old place in it.
  frame(5, h->find("Bar"));
  h->find("Late")->setActive(true);
  frame(5, h->find("Bar"));
  EXPECT_EQ(colourName(worldPixel(r, -6.5f, 4)), "green");
  // The bar still again, unchanged since it left: it is drawn in its own corner.
  frame(40);
  EXPECT_EQ(colourName(worldPixel(r, 7, -4)), "red");
  EXPECT_EQ(colourName(worldPixel(r, -6.5f, 4)), "green");
  EXPECT_EQ(colourName(worldPixel(r, -7, 4)), "blue");
}

// What a tween moves or a component says it animates is drawn on its own for as long as that
// goes on: the still run around it is neither made again nor drawn again frame after frame.
TEST(Render, AnimatedDrawablesStayOutOfStillRuns) {
  RenderFixture f;
  f.scene("Animated", sprite("Back", "white", "[0, 0, 1]", "size: [17.8, 10], sortingLayer: Background") +
                          sprite("A", "blue", "[-6, 3, 0]", "sortingLayer: Default") +
                          sprite("B", "blue", "[-4, 3, 0]", "sortingLayer: Default") +
                          sprite("Pulse", "red", "[0, 0, 0]", "sortingLayer: Station") +
                          sprite("C", "blue", "[4, 3, 0]", "sortingLayer: Item") +
                          sprite("D", "blue", "[6, 3, 0]", "sortingLayer: Item") +
                          sprite("E", "blue", "[6, -3, 0]", "sortingLayer: Item"));
  auto h = f.boot("Animated");
  Renderer& r = h->engine().renderer();
  auto* pulse = h->find("Pulse");
  engine::TweenOptions loop;
  loop.loop = engine::LoopType::PingPong;
  engine::Tween::scaleTo(pulse, {1.5f, 1.5f, 1}, 0.3f, loop);
  h->step(10);
  const uint64_t made = r.layerCompositions(), repainted = r.layerRepaints();
  h->step(100);
  EXPECT_EQ(r.layerCompositions(), made) << "made once, not again as the tween goes on";
  EXPECT_EQ(r.layerRepaints(), repainted) << "nothing in the runs changed";
  EXPECT_EQ(colourName(worldPixel(r, 0, 0)), "red");
  EXPECT_EQ(colourName(worldPixel(r, 6, -3)), "blue");
}

// A drawable whose look changes again within a second and a half (a clock, a count going up)
// is drawn on its own while it keeps changing: its run is not drawn again at every tick. One
// that changes once now and then stays in its run, drawn again in place.
TEST(Render, WhatChangesEverySecondStaysOutOfItsRun) {
  RenderFixture f;
  f.scene("Clock",
          sprite("Back", "white", "[0, 0, 1]", "size: [17.8, 10], sortingLayer: Background") +
              sprite("Mover", "red", "[0, 0, 0]", "sortingLayer: Station") +
              sprite("H1", "blue", "[-7, 4, 0]", "sortingLayer: HUD") +
              label("Clock", "[0, 4, 0]", "text: \"0:10\", fontSize: 0.6, sortingLayer: HUD, sortingOrder: 1") +
              sprite("H2", "blue", "[7, 4, 0]", "sortingLayer: HUD, sortingOrder: 2") +
              sprite("H3", "blue", "[7, -4, 0]", "sortingLayer: HUD, sortingOrder: 3"));
  auto h = f.boot("Clock");
  Renderer& r = h->engine().renderer();
  auto* mover = h->find("Mover");
  auto* clock = h->find("Clock")->getComponent<engine::Label>();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Vec3 p = mover->transform().position();  // the HUD's run stands apart from the backdrop's
      mover->transform().setPosition({p.x, p.y > 0 ? -0.5f : 0.5f, 0});
      h->step();
    }
  };
  frames(40);
  // The clock ticks every second (50 frames): the first tick is drawn again in place, the
  // second shows it changes periodically, and from then on no tick draws a patch again.
  clock->text = "0:09";
  frames(50);
  clock->text = "0:08";
  frames(50);
  const uint64_t repainted = r.layerRepaints(), made = r.layerCompositions();
  for (int s = 7; s >= 3; --s) {
    clock->text = "0:0" + std::to_string(s);
    frames(50);
  }
  EXPECT_EQ(r.layerRepaints(), repainted) << "no patch drawn again at a tick";
  EXPECT_LE(r.layerCompositions(), made + 1) << "nor a run made again";
  auto [a, b] = textSpan(r, static_cast<int>(240 - 4 * 48), 8);
  EXPECT_GT(b - a, 20) << "the clock is drawn";
  // It stops: back in its run once it has stood still a second and a half.
  frames(100);
  const uint64_t settled = r.layerRepaints() + r.layerCompositions();
  frames(50);
  EXPECT_EQ(r.layerRepaints() + r.layerCompositions(), settled);
  clock->text = "0:00";  // one change after a long while: drawn again in place, once
  frames(5);
  EXPECT_EQ(r.layerRepaints() + r.layerCompositions(), settled + 1);
}

TEST(Render, NullBackendDrawsNothingAndCannotScreenshot) {
  RenderFixture f;
  f.scene("Null", sprite("Pic", "red", "[0, 0, 0]", ""));
  game::HarnessOptions o;
  o.assets = f.dir.string();
  game::Harness h(o);
  h.load("Null");
  h.step(3);
  EXPECT_EQ(h.engine().renderer().drawCalls(), 0u);
  EXPECT_FALSE(h.screenshot((f.dir / "none.png").string()));
}

TEST(Render, WindowBackendLetterboxesAndTakesScreenshots) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Renderer r(Renderer::Backend::Window, 1400, 480, false);  // wider than 21:9
    ASSERT_TRUE(r.window());
    ASSERT_TRUE(r.sdl());
    EXPECT_EQ(r.gameWidth(), 1120);
    EXPECT_EQ(r.gameX(), 140);
    r.drawFrame({});
    fs::path png = fs::temp_directory_path() / ("ct-render-window-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(r.saveScreenshot(png.string())) << SDL_GetError();
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1120);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
    fs::remove(png);
    // A resized window keeps the game's shape in the middle of it.
    r.resize(854, 800);
    EXPECT_EQ(r.gameWidth(), 854);
    EXPECT_EQ(r.gameHeight(), 480);
    EXPECT_EQ(r.gameY(), 160);
    float ox = 0, oy = 0;
    r.toOutput(0, 0, ox, oy);  // the game area's bottom left corner
    EXPECT_FLOAT_EQ(ox, 0);
    EXPECT_FLOAT_EQ(oy, 640);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
