// One sound switch across the main menu and the level's pause panel.
#include "engine/prefs.h"
#include "frontend/main_panel_controller.h"
#include "levelplay/hud/pause_panel_controller.h"
#include "menu_fixture.h"

// Turns sound off in the menu, checks that a level's pause panel shows it as off, turns it on
// there and checks the menu again after going home. The saved number is inverted: 1 means off and
// 0 means on.
TEST_F(MenuTest, MenuAndPausePanelAgreeOnTheSavedSoundState) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/LeftBar/SoundButton");  // off
  ASSERT_EQ(prefs().getInt("soundstate", -1), 1);

  h.setLevel(1, 1);
  h.load("ThemeRestaurent");
  h.step(2);
  engine::GameObject* pausePanel = nullptr;
  // The panel is looked up by its component over the scene's object list and activated by hand,
  // because nothing in this test pressed pause to open it.
  for (engine::GameObject* g : engine::SceneManager::activeScene()->objects()) {
    if (g->getComponent<PausePanelController>()) pausePanel = g;
  }
  ASSERT_NE(pausePanel, nullptr);
  auto* pause = pausePanel->getComponent<PausePanelController>();
  pausePanel->setActive(true);
  h.step(1);
  EXPECT_FALSE(Globals::isSoundOn);
  ASSERT_TRUE(pause->soundButton);
  EXPECT_EQ(pause->soundButton->getComponent<engine::SpriteRenderer>()->sprite, pause->soundOff);
  pause->OnSoundButtonClicked();  // on again from the pause panel
  EXPECT_EQ(prefs().getInt("soundstate", -1), 0);
  pause->OnHomeClicked();
  h.step(2);
  ASSERT_EQ(h.sceneName(), "MainScene");
  h.step(1);
  auto* menu = obj("MainPanel")->getComponent<MainPanelController>();
  EXPECT_TRUE(menu->soundOn);
  EXPECT_EQ(sprite("MainPanel/LeftBar/SoundButton"), menu->SoundOn);
}
