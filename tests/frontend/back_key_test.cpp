// The back key on every screen and panel goes one step back along the way the player came, and
// one press goes one step only, however long it is held.
#include <functional>
#include <string>

#include "../levelplay/level_end.h"
#include "core/globals.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "frontend/pause_manager.h"
#include "levelplay/hud/indicator_controller.h"
#include "levelplay/main_game_controller.h"
#include "menu_fixture.h"
#include "services/screen_helpers.h"

namespace {

struct Case {
  const char* screen;                             // what the player looks at
  std::function<void(game::Harness&)> open;       // gets there the way a player does
  const char* backTo;                             // the scene after the press
  // Left empty when the scene name settles the matter. A row whose press stays in the same scene
  // needs it, because the name alone would also match a press that did nothing.
  std::function<bool(game::Harness&)> then = {};  // and what shows there, when it matters
};

// A missing object counts as not shown, the same as an inactive one, so a negated check holds in
// both cases.
bool shownIn(game::Harness& h, const std::string& path) {
  engine::GameObject* g = h.find(path);
  return g && g->activeInHierarchy();
}

void openScene(game::Harness& h, const std::string& scene) {
  h.load(scene);
  h.step(3);
}

// A level of `theme` whose start delay has passed and whose target card has closed.
MainGameController* playing(game::Harness& h, int theme, int level) {
  // Level and mode are set before the load, so that they are in place when the scene starts.
  h.setLevel(theme, level);
  h.prefs().setString("gameMode", "CAREER");
  openScene(h, screens::playScene(theme));
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  // The pause button being enabled is the sign that play has begun; the wait gives up at 10 * 50 =
  // 500. EXPECT is used because ASSERT cannot return from a function that has a result.
  EXPECT_TRUE(h.stepUntil([&] { return mgc->enablePauseButton; }, 10 * 50));
  return mgc;
}

// Goes in through the level map, as a player does, then ends the level with 500 for a win or 1 for
// a loss, everything else being equal.
void endedLevel(game::Harness& h, int theme, bool won) {
  h.setLevel(theme, 1);
  // Level 2, clicked below, lies within the four unlocked here.
  h.prefs().setInt("maxUnlockLevel" + std::to_string(theme), 4);
  openScene(h, screens::levelMapScene(theme));
  h.clickButton("LevelMap/Page1/Level2");
  h.step(2);
  // A failure here leaves only this helper; the back key is still pressed and the case's own
  // checks still run.
  ASSERT_EQ(h.sceneName(), screens::playScene(theme));
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  levelplay_test::endLevelWith(h, mgc, won ? 500 : 1, 4, 4, 0, 100);
  h.step(30);
}

// Rows do not depend on each other: the test resets the globals and builds a new harness for each
// one.
const Case kCases[] = {
    {"the main menu", [](game::Harness& h) { openScene(h, "MainScene"); }, "MainScene",
     [](game::Harness& h) { return shownIn(h, "ExitPopUp"); }},
    {"the exit question",
     [](game::Harness& h) {
       openScene(h, "MainScene");
       h.clickButton("MainPanel/TopRight/ExitButton");
     },
     "MainScene", [](game::Harness& h) { return !shownIn(h, "ExitPopUp"); }},
    {"the language panel",
     [](game::Harness& h) {
       openScene(h, "MainScene");
       h.clickButton("MainPanel/RightBar/LanguageButton");
       h.step(80);  // popped, the languages showing
     },
     "MainScene",
     [](game::Harness& h) {
       // The panel gets another 100 frames to close. The exit question is checked as well, since
       // the press must not reach the menu behind the panel.
       h.step(100);
       return !shownIn(h, "SettingPanel") && !shownIn(h, "ExitPopUp");
     }},
    {"theme selection", [](game::Harness& h) { openScene(h, "SelectTheme"); }, "MainScene"},
    {"a level map", [](game::Harness& h) { openScene(h, "HomeThemeLevel"); }, "SelectTheme"},
    {"the level list from theme selection",
     [](game::Harness& h) {
       // Theme selection is loaded first so that it is the screen the player came from. The next
       // row reaches the list by another way and expects to return there instead.
       openScene(h, "SelectTheme");
       openScene(h, "LevelScene");
     },
     "SelectTheme"},
    {"the level list from the equipment screen",
     [](game::Harness& h) {
       openScene(h, "KitchenEquipmentUpgrade");
       h.clickButton("PlayButton");
       h.step(2);
     },
     "KitchenEquipmentUpgrade"},
    {"the first-play guide",
     [](game::Harness& h) {
       h.setLevel(1, 1);
       openScene(h, "HelperScene");
     },
     "RestaurentThemeLevel"},
    {"the first-play guide's second page",
     [](game::Harness& h) {
       h.setLevel(1, 1);
       openScene(h, "HelperScene");
       // From the second page the press only turns back to index 0 in the same scene, while on the
       // first page it leaves for the level map.
       h.clickButton("NextButton");
     },
     "HelperScene",
     [](game::Harness& h) { return h.find("Indicator")->getComponent<IndicatorController>()->index == 0; }},
    {"a running level", [](game::Harness& h) { playing(h, 1, 2); }, "ThemeRestaurent",
     [](game::Harness& h) { return shownIn(h, "LevelHUD/PausePanel"); }},
    {"the pause panel",
     [](game::Harness& h) {
       playing(h, 2, 2);
       // This press opens the panel and the test's own press closes it. Time must run at scale 1
       // again too, as hiding the panel alone would leave the level frozen.
       h.key("escape");
     },
     "ThemeSeaBeach",
     [](game::Harness& h) { return !shownIn(h, "LevelHUD/PausePanel") && engine::Time::timeScale() == 1; }},
    {"the purchase panel",
     [](game::Harness& h) {
       MainGameController* mgc = playing(h, 1, 2);
       mgc->enablePauseButton = false;  // as the panel opening leaves it
       mgc->IngredientPurchasePanel->setActive(true);
     },
     "ThemeRestaurent",
     [](game::Harness& h) {
       // Looked up again because the check receives only the harness. The press must close this
       // panel without opening the pause panel in its place.
       auto* mgc = h.find("GameController")->getComponent<MainGameController>();
       return !mgc->IngredientPurchasePanel->activeSelf() && !shownIn(h, "LevelHUD/PausePanel");
     }},
    {"the results of a win", [](game::Harness& h) { endedLevel(h, 3, true); }, "HomeThemeLevel"},
    {"the results of a loss", [](game::Harness& h) { endedLevel(h, 4, false); }, "BakeryThemeLevel"},
    {"the patience page from the menu",
     [](game::Harness& h) {
       openScene(h, "MainScene");
       h.clickButton("MainPanel/LeftBar/ShopButton");
       h.step(2);
     },
     "MainScene"},
    {"the patience page from a level",
     [](game::Harness& h) {
       // Stands in for having come from a level, as none is played here. The way back then leads
       // to that theme's level map, not into the level.
       Globals::prevSceneName = "ThemeSeaBeach";
       openScene(h, "UpgradeScene");
     },
     "SeaThemeLevel"},
    {"the coin packs",
     [](game::Harness& h) {
       openScene(h, "UpgradeScene");
       h.clickButton("StoreButton");
       h.step(2);
     },
     "UpgradeScene"},
    {"the equipment screen",
     [](game::Harness& h) {
       openScene(h, "UpgradeScene");
       h.clickButton("KitchenButton");
       h.step(2);
     },
     "UpgradeScene"},
    {"the interior screen",
     [](game::Harness& h) {
       // Two screens deep on purpose: the press must stop at the equipment screen and not fall
       // through to UpgradeScene.
       openScene(h, "UpgradeScene");
       h.clickButton("KitchenButton");
       h.step(2);
       h.clickButton("Screen/InteriorButton");
       h.step(2);
     },
     "KitchenEquipmentUpgrade"},
    {"the older menu", [](game::Harness& h) { openScene(h, "ClassicMenu"); }, "MainScene"},
    {"the older career map", [](game::Harness& h) { openScene(h, "ClassicCareer"); }, "ClassicMenu"},
    {"the older shop", [](game::Harness& h) { openScene(h, "ClassicShop"); }, "ClassicMenu"},
    {"the older coin packs", [](game::Harness& h) { openScene(h, "ClassicCoins"); }, "ClassicMenu"},
    {"the older kitchen", [](game::Harness& h) { openScene(h, "ClassicKitchen"); }, "ClassicKitchen",
     [](game::Harness&) { return PauseManager::isPaused; }},
    {"the older kitchen, paused",
     [](game::Harness& h) {
       // The pause flag flips with each press, so a held key counted twice would pause and resume
       // at once, and both kitchen rows would fail.
       openScene(h, "ClassicKitchen");
       h.key("escape");
     },
     "ClassicKitchen", [](game::Harness&) { return !PauseManager::isPaused; }},
};

}  // namespace

TEST_F(MenuTest, TheBackKeyGoesOneStepBackOnEveryScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.screen);
    // Globals are static and would carry over from the case before, such as the previous scene's
    // name, so they are reset before the harness is built.
    Globals::reset();
    game::Harness run;
    c.open(run);
    // A press held for several frames, as a finger holds the phone's key: one step, not two.
    run.engine().input().keyDown("escape");
    // Six frames with the key down would let a handler that acts on every frame go several steps;
    // the three after release would show a step taken on letting go.
    run.step(6);
    run.engine().input().keyUp("escape");
    run.step(3);
    // EXPECT lets the remaining screens run after a failure, and the trace above names the screen
    // that failed.
    EXPECT_EQ(run.sceneName(), c.backTo);
    if (c.then) {
      EXPECT_TRUE(c.then(run));
    }
  }
}
