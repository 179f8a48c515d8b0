// The settings panel with its language choice, and the exit panel's text, on "MainScene".
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "frontend/font_change_script.h"
#include "frontend/setting_panel_controller.h"
#include "menu_fixture.h"

// Follows the settings panel through time: it grows for about a second, then brings up the
// language buttons, which need about another second. Tests therefore wait 1.1 s for the panel
// alone and 2.2 s for both. openSettings loads the scene anew and returns right after the tap,
// with the panel still growing, so saved keys must be set before it is called. Choices are then
// checked in the saved keys, the labels and the moment the panel closes.
class SettingsTest : public MenuTest {
 protected:
  void openSettings() {
    h.load("MainScene");
    h.step(2);
    click("MainPanel/RightBar/LanguageButton");
  }
};

TEST_F(SettingsTest, PanelPopsThenShowsTheLanguages) {
  openSettings();
  ASSERT_TRUE(shown("SettingPanel"));
  EXPECT_FALSE(shown("SettingPanel/LanguagePanel"));
  seconds(1.1f);
  EXPECT_NEAR(obj("SettingPanel")->transform().localScale().x, 1.5f, 1e-3);
  ASSERT_TRUE(shown("SettingPanel/LanguagePanel"));
  EXPECT_EQ(label("SettingPanel/Title"), "Language");
  // Eleven buttons, named by their codes, pop up one after another to 0.8.
  for (const std::string& code : engine::Localization::languageCodes()) {
    ASSERT_TRUE(shown("SettingPanel/LanguagePanel/" + code)) << code;
  }
  // The buttons are active as soon as their panel is, so only the scale tells that this one is
  // still growing.
  EXPECT_LT(obj("SettingPanel/LanguagePanel/zh-CHT")->transform().localScale().x, 0.8f);
  seconds(1.1f);
  for (const std::string& code : engine::Localization::languageCodes()) {
    EXPECT_NEAR(obj("SettingPanel/LanguagePanel/" + code)->transform().localScale().x, 0.8f, 1e-3) << code;
  }
}

// The language in use is the one button marked (its tick shown), and the mark follows a choice.
TEST_F(SettingsTest, TheLanguageInUseIsMarked) {
  for (const char* saved : {"en", "hi", "zh-CHT"}) {
    SCOPED_TRACE(saved);
    prefs().setString("currentlanguage", saved);
    openSettings();
    seconds(2.2f);
    for (const std::string& code : engine::Localization::languageCodes()) {
      // Compared both ways: the saved language must be marked and the others must not.
      EXPECT_EQ(shown("SettingPanel/LanguagePanel/" + code + "/Current"), code == saved) << code;
    }
  }
  // The loop's last turn left the panel open with zh-CHT in use, so the mark has to move from
  // there.
  click("SettingPanel/LanguagePanel/ja");
  h.step();
  EXPECT_TRUE(shown("SettingPanel/LanguagePanel/ja/Current"));
  EXPECT_FALSE(shown("SettingPanel/LanguagePanel/zh-CHT/Current"));
}

TEST_F(SettingsTest, ChoosingALanguageSavesItAndClosesThePanelASecondLater) {
  openSettings();
  seconds(2.2f);
  click("SettingPanel/LanguagePanel/hi");
  EXPECT_EQ(prefs().getString("currentlanguage"), "hi");
  EXPECT_EQ(engine::Loc::language(), "hi");
  EXPECT_EQ(label("SettingPanel/Title"), "भाषा");
  auto* title = obj("SettingPanel/Title")->getComponent<engine::Label>();
  auto* fonts = obj("SettingPanel/Title")->getComponent<FontChangeScript>();
  // Without this, two null fonts would compare equal below.
  ASSERT_TRUE(fonts->hindiFont);
  h.step(1);
  EXPECT_EQ(title->font, fonts->hindiFont);  // the Devanagari face from the next frame on
  // With the single step above, 45 more make 0.92 s: still open. Ten further steps make 1.12 s,
  // past the one-second delay.
  seconds(0.9f);
  EXPECT_TRUE(shown("SettingPanel"));
  seconds(0.2f);
  EXPECT_FALSE(shown("SettingPanel"));
}

TEST_F(SettingsTest, ClosingWithTheLanguagesUpShrinksBothWithinOneAndAHalfSeconds) {
  openSettings();
  seconds(2.2f);
  click("SettingPanel/CloseButton");
  seconds(0.45f);
  EXPECT_NEAR(obj("SettingPanel")->transform().localScale().x, 1.5f, 1e-3);  // waits 0.5 s
  EXPECT_LT(obj("SettingPanel/LanguagePanel/en")->transform().localScale().x, 0.8f);
  // About 1.55 s after the tap, just past the limit of one and a half seconds.
  seconds(1.1f);
  EXPECT_FALSE(shown("SettingPanel"));
  EXPECT_FALSE(shown("SettingPanel/LanguagePanel"));
  // The next opening pops again from nothing and brings the languages back.
  click("MainPanel/RightBar/LanguageButton");
  EXPECT_FALSE(shown("SettingPanel/LanguagePanel"));
  seconds(1.1f);
  EXPECT_TRUE(shown("SettingPanel/LanguagePanel"));
}

TEST_F(SettingsTest, SoundStateIsKeptWhenThePanelClosesUntouched) {
  prefs().setInt("soundstate", 1);
  openSettings();
  auto* panel = obj("SettingPanel")->getComponent<SettingPanelController>();
  EXPECT_FALSE(panel->soundOn);
  EXPECT_EQ(sprite("SettingPanel/SoundButton"), panel->offSprite);
  seconds(0.3f);
  panel->OnCrossClicked();  // closed while still popping up
  seconds(1.2f);
  EXPECT_FALSE(shown("SettingPanel"));
  // activeSelf reads the object's own flag; shown() would be false anyway under a hidden parent.
  EXPECT_FALSE(obj("SettingPanel/LanguagePanel")->activeSelf());
  EXPECT_EQ(prefs().getInt("soundstate", -1), 1);

  click("MainPanel/RightBar/LanguageButton");
  seconds(1.1f);
  click("SettingPanel/SoundButton");
  EXPECT_TRUE(panel->soundOn);
  EXPECT_TRUE(Globals::isSoundOn);
  EXPECT_EQ(prefs().getInt("soundstate", -1), 0);
}

TEST_F(SettingsTest, ExitTextFollowsALanguageChosenWhileItIsUp) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/TopRight/ExitButton");
  EXPECT_EQ(label("ExitPopUp/ExitPanel/Question"), "Do you want to exit?");
  // Written straight to the saved keys, with no language button involved: the open pop-up has to
  // pick it up within one step.
  prefs().setString("currentlanguage", "de");
  h.step(1);
  EXPECT_EQ(label("ExitPopUp/ExitPanel/Question"), "Möchtest du das Spiel beenden?");
}
