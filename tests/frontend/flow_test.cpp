// One whole round through the screens and a level: menu, theme, map, the first-play guide, the
// level to its results, the next level, and home.
#include "engine/prefs.h"
#include "engine/time.h"
#include "frontend/level_block_controller.h"
#include "levelplay/hud/game_ui_controller.h"
#include "levelplay/main_game_controller.h"
#include "menu_fixture.h"

namespace {
engine::GameObject* shownResults(game::Harness& h) {
  for (engine::GameObject* g : engine::SceneManager::activeScene()->objects()) {
    if (g->getComponent<GameUIController>() && g->activeInHierarchy()) return g;
  }
  return nullptr;
}
// "A/B/C" of an object, for clicking it by path.
std::string pathOf(engine::GameObject* g) {
  std::string p = g->name();
  for (engine::GameObject* up = g->transform().parentObject(); up; up = up->transform().parentObject()) {
    p = up->name() + "/" + p;
  }
  return p;
}
}  // namespace

TEST_F(MenuTest, FromTheMenuThroughALevelAndBackHome) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/PlayButton");
  ASSERT_EQ(h.sceneName(), "SelectTheme");
  seconds(1.3f);
  click("ThemeScreen/Strip/Content/Theme1");
  ASSERT_EQ(h.sceneName(), "RestaurentThemeLevel");
  h.step(2);
  click("LevelMap/Page1/Level1");
  ASSERT_EQ(h.sceneName(), "HelperScene");
  for (int page = 0; page < 4 && h.sceneName() == "HelperScene"; ++page) {
    h.step(2);
    click("NextButton");
  }
  h.step(2);
  ASSERT_EQ(h.sceneName(), "ThemeRestaurent");
  EXPECT_EQ(Globals::currentLavel, 1);
  EXPECT_EQ(prefs().getString("gameMode"), "CAREER");

  // Cooking is the kitchen tests' business: here the level is handed its target and its last
  // customer is sent home, so it ends as a win.
  auto* gc = h.find("GameController")->getComponent<MainGameController>();
  ASSERT_TRUE(h.stepUntil([&] { return gc->startGamePlay; }, 3000));
  MainGameController::totalMoneyMade = MainGameController::requiredBalance;
  gc->deadCustomerCount = gc->maxCustomer + 1;
  ASSERT_TRUE(h.stepUntil([&] { return shownResults(h) != nullptr; }, 100));
  EXPECT_EQ(shownResults(h)->name(), "GameWinPanel");
  EXPECT_EQ(prefs().getInt("maxUnlockLevel1"), 2);
  EXPECT_GE(prefs().getInt("star_1_1"), 1);

  seconds(1);
  click(pathOf(shownResults(h)->findChild("NextButton")));
  h.step(2);
  ASSERT_EQ(h.sceneName(), "ThemeRestaurent");
  EXPECT_EQ(Globals::currentLavel, 2);
  EXPECT_EQ(shownResults(h), nullptr);

  seconds(4);
  h.key("escape");  // the pause panel
  engine::GameObject* pause = h.find("PausePanel");
  ASSERT_TRUE(pause && pause->activeInHierarchy());
  click(pathOf(pause->findChild("HomeButton")));
  h.step(2);
  ASSERT_EQ(h.sceneName(), "MainScene");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

  // The map shows the won level with its stars and the next one pulsing.
  h.load("RestaurentThemeLevel");
  h.step(2);
  EXPECT_TRUE(shown("LevelMap/Page1/Level1/Star1"));
  EXPECT_FALSE(shown("LevelMap/Page1/Level2/Lock"));
  EXPECT_TRUE(h.find("LevelMap/Page1/Level2")->getComponent<LevelBlockController>()->pulsing());
}
