// The ways into the screens the main flow does not link by itself (the equipment and interior
// screens, the older tap-menu screens), and every way on and back from them, back key included.
#include "menu_fixture.h"

// Each control of each screen and the scene it leads to.
TEST_F(MenuTest, EntryPointsAndTheirWaysBack) {
  struct Case {
    const char* from;
    const char* control;  // a UI button, a world object, or "escape"
    bool ui;
    const char* to;
    float wait;  // seconds until the scene changes
  } cases[] = {
      {"MainScene", "ClassicButton", true, "ClassicMenu", 0},
      {"ClassicMenu", "BackButton", false, "MainScene", 0.2f},
      {"ClassicMenu", "escape", false, "MainScene", 0},
      {"ClassicCareer", "BackButton", false, "ClassicMenu", 1.1f},
      {"ClassicCareer", "escape", false, "ClassicMenu", 0},
      {"ClassicShop", "BackButton", false, "ClassicMenu", 1.1f},
      {"ClassicShop", "escape", false, "ClassicMenu", 0},
      {"ClassicCoins", "BackButton", false, "ClassicMenu", 1.1f},
      {"ClassicCoins", "escape", false, "ClassicMenu", 0},
      {"UpgradeScene", "KitchenButton", true, "KitchenEquipmentUpgrade", 0},
      {"KitchenEquipmentUpgrade", "Screen/InteriorButton", true, "KitchenInteriorUpgrade", 0},
      {"KitchenEquipmentUpgrade", "Screen/PlayButton", true, "LevelScene", 0},
      {"KitchenEquipmentUpgrade", "Screen/CloseButton", true, "UpgradeScene", 0},
      {"KitchenEquipmentUpgrade", "escape", false, "UpgradeScene", 0},
      {"KitchenInteriorUpgrade", "Screen/KitchenButton", true, "KitchenEquipmentUpgrade", 0},
      {"KitchenInteriorUpgrade", "Screen/PlayButton", true, "LevelScene", 0},
      {"KitchenInteriorUpgrade", "Screen/CloseButton", true, "UpgradeScene", 0},
      {"KitchenInteriorUpgrade", "escape", false, "UpgradeScene", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.control);
    game::Harness run;
    run.load(c.from);
    run.step(2);
    if (std::string(c.control) == "escape") {
      run.key("escape");
    } else if (c.ui) {
      run.clickButton(c.control);
    } else {
      run.tap(c.control);
    }
    run.step(static_cast<int>(c.wait / 0.02f + 0.5f));
    EXPECT_EQ(run.sceneName(), c.to);
  }
}

// The whole round: the upgrade page's kitchen button, the equipment and interior screens, back
// the way the player came, one screen a press, to the page, whose close button still knows who
// opened it.
TEST_F(MenuTest, TheUpgradePageReachesTheKitchenScreensAndComesBack) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/LeftBar/ShopButton");
  ASSERT_EQ(h.sceneName(), "UpgradeScene");
  h.step(2);
  click("KitchenButton");
  ASSERT_EQ(h.sceneName(), "KitchenEquipmentUpgrade");
  h.step(2);
  click("Screen/InteriorButton");
  ASSERT_EQ(h.sceneName(), "KitchenInteriorUpgrade");
  h.step(2);
  h.key("escape");
  ASSERT_EQ(h.sceneName(), "KitchenEquipmentUpgrade");
  h.step(2);
  h.key("escape");
  ASSERT_EQ(h.sceneName(), "UpgradeScene");
  h.step(2);
  click("Page/CloseButton");
  EXPECT_EQ(h.sceneName(), "MainScene");
}
