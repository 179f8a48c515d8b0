// The desktop advert and the leaderboard panel as drawn: they cover the scene behind them.
// The pictures stay in the test's temporary folder for a look.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/house_advert.h"
#include "platform/leaderboard_panel.h"
#include "platform/local_games_services.h"
#include "platform_fixture.h"
#include "services/ads_seam.h"
#include "services/games_seam.h"

namespace {

// Draws the real screens offscreen, saves them as pictures and reads single pixels back, to show
// that the advert and the leaderboard are painted over the scene. DrawnOverlays provides a 1280 by
// 720 stage and the screenshots, and pixelAt turns a UI point into a pixel. The pixel sizes given
// to pixelAt must match the stage's.
struct Rgb {
  int r, g, b;
};

// The colour at a point of the scene's UI space in a saved picture.
Rgb pixelAt(const std::string& png, engine::Vec3 ui, int width, int height) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  // This is an EXPECT with its own return because a fatal assert cannot be used in a function that
  // returns a value.
  EXPECT_NE(loaded, nullptr) << png;
  if (!loaded) return {0, 0, 0};
  // Converting fixes the byte order to r, g, b, a whatever format the picture was stored in, so
  // the first three bytes can be read directly.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  // UI space runs from -1 to 1 upwards and about 1.779 to each side, while picture rows count down
  // from the top. In a 1280 by 720 picture (-1.1, 0) becomes column 244, row 360. Points must lie
  // inside the far edges.
  float halfW = 854.0f / 480.0f;
  int x = static_cast<int>((ui.x / halfW + 1) / 2 * static_cast<float>(width));
  int y = static_cast<int>((1 - (ui.y + 1) / 2) * static_cast<float>(height));
  // Rows are stepped by pitch, in bytes, since a row may be padded beyond its pixels.
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  Rgb c{p[0], p[1], p[2]};
  SDL_FreeSurface(s);
  return c;
}

class DrawnOverlays : public platform_test::Stage {
 public:
  DrawnOverlays() : Stage(options()) {}
  // Static because it is called to build the base class, before this object exists.
  static game::HarnessOptions options() {
    game::HarnessOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    return o;
  }
  std::string shot(const std::string& name) {
    std::string path = testing::TempDir() + name;
    EXPECT_TRUE(h.screenshot(path));
    std::printf("picture: %s\n", path.c_str());
    return path;
  }
};

TEST_F(DrawnOverlays, HouseAdvertCoversTheMainMenu) {
  // SetUp has just chosen no adverts, so the choice is made here, before the menu brings its
  // managers.
  platform::setDefaultAdverts(platform::DefaultAdverts::Simulated);  // as --adverts simulated
  h.load("MainScene");
  h.step(10);  // the menu brings the advert managers; their adverts load
  std::string before = shot("menu_before_advert.png");
  // The same point is read before and after, so the dimming is measured against the menu's own
  // colour there.
  Rgb menuSide = pixelAt(before, {1.65f, 0.1f, 0}, 1280, 720);

  requestInterstitialAdvert();
  h.step(2);
  ASSERT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
  std::string path = shot("house_advert.png");
  Rgb dimmed = pixelAt(path, {1.65f, 0.1f, 0}, 1280, 720);
  Rgb card = pixelAt(path, {-1.1f, 0.0f, 0}, 1280, 720);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (menuSide.r + menuSide.g + menuSide.b) / 3) << "the scene is dimmed";
  EXPECT_GT(card.r, 200) << "the card is drawn on top";
  EXPECT_GT(card.g, 120);
}

TEST_F(DrawnOverlays, LeaderboardPanelListsBestScoresHighestFirst) {
  auto local = platform::LocalGamesServices::forStore(":memory:");
  platform::installGamesServices(local);
  h.load("MainScene");
  signInToGamesServices();
  h.step(30);
  ASSERT_TRUE(local->isAuthenticated());
  submitLevelScore(1, 1, 95);
  submitLevelScore(1, 2, 140);
  submitLevelScore(1, 3, 60);
  submitLevelScore(1, 2, 120);  // lower than the best: kept at 140
  submitRushScore(2, 90.6f);    // a rush's board of its own, shown with the others
  h.step(2);
  showLeaderboard();
  h.step(2);
  engine::GameObject* rows = h.find("Rows");
  ASSERT_NE(rows, nullptr);
  auto* first = h.find("Row1Score")->getComponent<engine::Label>();
  auto* firstName = h.find("Row1Name")->getComponent<engine::Label>();
  EXPECT_EQ(first->text, "140");
  EXPECT_EQ(firstName->text, "Restaurant · Level 2");
  EXPECT_EQ(h.find("Row3Score")->getComponent<engine::Label>()->text, "90");
  EXPECT_EQ(h.find("Row3Name")->getComponent<engine::Label>()->text, "Sea beach · Rush");
  EXPECT_EQ(h.find("Row4Score")->getComponent<engine::Label>()->text, "60");
  // Five scores were sent but two belong to level 2, which leaves four rows. The rush's 90.6 is
  // listed as 90.
  EXPECT_EQ(h.find("Row5Score"), nullptr);
  std::string path = shot("leaderboard.png");
  Rgb panel = pixelAt(path, {-0.95f, -0.85f, 0}, 1280, 720);
  EXPECT_GT(panel.r, 230) << "the cream panel is drawn";
  EXPECT_GT(panel.g, 220);

  h.clickButton("Close");
  h.step();
  EXPECT_EQ(h.find("Rows"), nullptr);
}

}  // namespace
