// Theme selection on "SelectTheme": unlock display, the 1.25 s tap guard, the strip's scroll and
// the new-theme message.
#include <utility>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "frontend/theme_controller.h"
#include "frontend/theme_movement_controller.h"
#include "menu_fixture.h"
#include "services/screen_helpers.h"

namespace {
// Drives the theme picker through the harness and reads back sprites, labels, the scroll position
// and the scene name. What a card shows follows from the saved "maxunlocktheme", which has to be
// stored before the scene loads. The current theme and the new-theme flag are statics that outlive
// a harness, so tests that depend on them set them before loading. Tests that run several cases
// build a new harness for each, so that one case's saved keys and scene do not reach the next.
ThemeController* theme(game::Harness& h, int id) {
  return h.find("ThemeScreen/Strip/Content/Theme" + std::to_string(id))->getComponent<ThemeController>();
}
}  // namespace

TEST_F(MenuTest, FirstVisitCreatesTheThemeKeyAndOnlyTheRestaurantIsOpen) {
  h.load("SelectTheme");
  h.step(2);
  EXPECT_EQ(prefs().getInt("maxunlocktheme"), 1);
  EXPECT_TRUE(theme(h, 1)->isOpen);
  EXPECT_EQ(sprite("ThemeScreen/Strip/Content/Theme1"), theme(h, 1)->onSprite);
  EXPECT_FALSE(shown("ThemeScreen/Strip/Content/Theme1/Lock"));
  EXPECT_FALSE(shown("ThemeScreen/Strip/Content/Theme1/ComingSoon"));
  for (int id = 2; id <= 4; ++id) {
    std::string card = "ThemeScreen/Strip/Content/Theme" + std::to_string(id);
    EXPECT_FALSE(theme(h, id)->isOpen) << id;
    EXPECT_EQ(sprite(card), theme(h, id)->offSprite) << id;
    // A theme whose kitchen is not in the game yet says so instead of showing a padlock.
    bool built = screens::themePlayable(id);
    EXPECT_EQ(shown(card + "/Lock"), built) << id;
    EXPECT_EQ(shown(card + "/ComingSoon"), !built) << id;
  }
  EXPECT_EQ(label("ThemeScreen/Strip/Content/Theme1/Name"), "Restaurant");
  EXPECT_EQ(label("ThemeScreen/Header/Title"), "Choose a Kitchen");
}

TEST_F(MenuTest, ThemeTapsInTheFirstSecondsAreIgnored) {
  h.load("SelectTheme");
  h.step(2);
  auto* drag = obj("ThemeScreen/Strip/Content/Theme1")->getComponent<engine::DragScroll>();
  // Dragging the strip is held back by the same guard as tapping a card, so both have to come on
  // together.
  EXPECT_FALSE(drag->enabled());
  // Two steps of 0.02 s and this second make 1.04 s, still short of the 1.25 s guard. The 0.3 s
  // further down takes it to at least 1.34 s, just past it.
  seconds(1.0f);
  click("ThemeScreen/Strip/Content/Theme1");
  EXPECT_EQ(h.sceneName(), "SelectTheme");
  // The scene name alone would not show a half-done entry; an empty product list shows that the
  // ignored tap did not begin to set up the theme.
  EXPECT_TRUE(Globals::Theme1_ProductList.empty());
  seconds(0.3f);
  EXPECT_TRUE(theme(h, 1)->canSelectTheme);
  EXPECT_TRUE(drag->enabled());
  click("ThemeScreen/Strip/Content/Theme1");
  EXPECT_EQ(h.sceneName(), "RestaurentThemeLevel");
  EXPECT_EQ(Globals::currentTheme, 1);
  EXPECT_NE(Globals::orderListFor(1, 1), nullptr);
}

// A tap on a locked kitchen enters nothing, but says how to open it, with the lock's sound.
TEST_F(MenuTest, ALockedThemeSaysHowToOpenIt) {
  struct Case {
    // The message names the kitchen just before the tapped one, not the newest unlocked one: with
    // 1 unlocked, a tap on 3 asks for a win in Sea Beach, which is theme 2.
    int unlocked, tapped;
    const char* says;
  } cases[] = {{1, 2, "Win level 30 of Restaurant to open this kitchen"},
               {1, 3, "Win level 30 of Sea Beach to open this kitchen"},
               {3, 4, "Win level 30 of Home Kitchen to open this kitchen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    Globals::reset();
    game::Harness run;
    run.prefs().setInt("maxunlocktheme", c.unlocked);
    run.load("SelectTheme");
    // 1.5 s at 0.02 s a step is 75 steps, past the 1.25 s guard; an earlier tap would be ignored
    // and no notice would come.
    run.step(static_cast<int>(1.5f / 0.02f));
    EXPECT_FALSE(run.find("LockedNotice")->activeSelf());
    run.clickButton("ThemeScreen/Strip/Content/Theme" + std::to_string(c.tapped));
    EXPECT_TRUE(run.find("ButtonSoundObject")->getComponent<engine::AudioSource>()->isPlaying());
    run.step(20);
    EXPECT_EQ(run.sceneName(), "SelectTheme");
    // A refused tap must leave the current theme alone, since other code picks its order list by
    // it.
    EXPECT_EQ(Globals::currentTheme, 1);
    ASSERT_TRUE(run.find("LockedNotice")->activeInHierarchy());
    EXPECT_EQ(run.find("LockedNotice/Text")->getComponent<engine::Label>()->text, c.says);
    EXPECT_NEAR(run.find("LockedNotice")->transform().localScale().x, 1, 1e-3);
    run.step(150);  // it goes by itself
    EXPECT_NEAR(run.find("LockedNotice")->transform().localScale().x, 0, 1e-3);
  }
}

TEST_F(MenuTest, TheStripScrollsToTheHighestUnlockedTheme) {
  struct Case {
    // The stored value 7 lies outside the four themes and gives limit 0, like an absent key,
    // instead of scrolling past the end.
    int stored;  // -1: absent
    float limit;
  } cases[] = {{-1, 0}, {1, 0}, {2, 0.33f}, {3, 0.665f}, {4, 1.0f}, {7, 0}};
  for (const Case& c : cases) {
    game::Harness run;
    // Coming back from the newest kitchen: its card is whole wherever the strip stops.
    Globals::currentTheme = c.stored >= 1 && c.stored <= 4 ? c.stored : 1;
    // For -1 nothing is written, so the scene really loads without the key.
    if (c.stored >= 0) run.prefs().setInt("maxunlocktheme", c.stored);
    run.load("SelectTheme");
    // Absent reads as 0 before the first frame (the buttons create the key with 1 after it).
    auto* bar = run.find("ThemeScreen/Strip")->getComponent<engine::ScrollBar>();
    // Three seconds, enough for the strip to finish scrolling before its resting value is read.
    run.step(150);
    EXPECT_NEAR(bar->value, c.limit, 1e-4) << c.stored;
  }
}

// The picker opens with the card of the kitchen the player is on whole, as near the newest
// kitchen as that allows, on a 16:9 and a 20:9 screen.
TEST_F(MenuTest, TheStripOpensWithTheCurrentKitchensCardWhole) {
  struct Case {
    // Pairs such as 4 and 1 pull the strip two ways, towards the newest card and towards the
    // current one. In 4 and 4 or 2 and 2 both are the same card.
    int unlocked, current;
  } cases[] = {{4, 1}, {3, 1}, {4, 2}, {4, 4}, {2, 2}};
  for (auto [w, hgt] : {std::pair{854, 480}, std::pair{1200, 540}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt) + " unlocked " + std::to_string(c.unlocked) + " on " +
                   std::to_string(c.current));
      game::HarnessOptions o;
      o.width = w;
      o.height = hgt;
      game::Harness run(o);
      Globals::currentTheme = c.current;
      run.prefs().setInt("maxunlocktheme", c.unlocked);
      run.load("SelectTheme");
      run.step(150);
      engine::Vec3 lo, hi;
      run.find("ThemeScreen/Strip/Content/Theme" + std::to_string(c.current))
          ->getComponent<engine::BoxCollider>()
          ->worldBounds(lo, hi);
      // The half width serves as both screen edges, which relies on the UI camera being centred at
      // x = 0.
      float view = engine::Camera::uiCamera()->halfWidth();
      EXPECT_GE(lo.x, -view);
      EXPECT_LE(hi.x, view);
      auto* bar = run.find("ThemeScreen/Strip")->getComponent<engine::ScrollBar>();
      // With no conflict between the two cards, keeping the current one whole must not cost any
      // scrolling, so the strip has to reach its full limit.
      if (c.current == c.unlocked) {
        EXPECT_NEAR(bar->value, ThemeMovementController::GetMaxLimit(), 1e-4);
      }
    }
  }
}

TEST_F(MenuTest, NewThemeMessagePopsOnceAfterAnUnlock) {
  // The flag is raised before the load because the scene consumes it in its first step, which also
  // clears it.
  ThemeSelectionController::isNewThemeUnlocked = true;
  h.load("SelectTheme");
  h.step(1);
  EXPECT_FALSE(ThemeSelectionController::isNewThemeUnlocked);
  engine::GameObject* msg = obj("ThemeScreen/NewThemeMessage");
  seconds(0.6f);
  EXPECT_NEAR(msg->transform().localScale().x, 1.0f, 1e-3);
  seconds(1.6f);
  EXPECT_NEAR(msg->transform().localScale().x, 0.0f, 1e-3);

  // The flag is now cleared, so a second visit must stay quiet. It is checked after 30 steps, 0.6
  // s, when the message in the first visit stood at full size.
  game::Harness again;
  again.load("SelectTheme");
  again.step(30);
  EXPECT_NEAR(again.find("ThemeScreen/NewThemeMessage")->transform().localScale().x, 0.0f, 1e-6);
}

TEST_F(MenuTest, BackButtonAndBackKeyReturnToTheMenu) {
  h.load("SelectTheme");
  h.step(2);
  click("ThemeScreen/BackButton");
  EXPECT_EQ(h.sceneName(), "MainScene");
  h.load("SelectTheme");
  h.step(2);
  h.key("escape");
  EXPECT_EQ(h.sceneName(), "MainScene");
}
