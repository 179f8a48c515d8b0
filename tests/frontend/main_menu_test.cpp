// The main menu on "MainScene": first-run state, sound toggle, navigation, pop-ups and links.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "frontend/device_language.h"
#include "frontend/main_panel_controller.h"
#include "menu_fixture.h"
#include "platform/games_services.h"
#include "services/screen_helpers.h"
#include "services/settings.h"

using engine::PrefKind;

// Runs the menu scene in a headless game and checks what start-up and taps leave behind: saved
// keys, Globals, visible objects, labels and scene changes. The fixture tests put saved keys in
// before the load, because start-up reads them, then step twice so the set-up can finish before
// they click and check. The fixture gives a test its own game with its own saved keys, and resets
// Globals beforehand. The language mapping test needs no game at all.
TEST_F(MenuTest, FreshInstallWritesTheFirstRunKeys) {
  // The device language comes from the system's locale (LANG on desktop Linux).
  const char* was = std::getenv("LANG");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards the pointer
  // only tells whether LANG was set.
  std::string saved = was ? was : "";
  setenv("LANG", "de_DE.UTF-8", 1);
  h.load("MainScene");
  h.step(2);
  // LANG belongs to the whole process, so it is put back for later tests; one that was unset is
  // removed again, not left as an empty string.
  if (was) {
    setenv("LANG", saved.c_str(), 1);
  } else {
    unsetenv("LANG");
  }
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 500);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameGems"), 2);
  // A stored 0 and a missing key could read alike, so the key is checked for and then read with a
  // default of -1.
  EXPECT_TRUE(prefs().hasKey("customerpatience"));
  EXPECT_FLOAT_EQ(prefs().getFloat("customerpatience", -1), 0);
  EXPECT_EQ(prefs().getString("currentlanguage"), "de");
  EXPECT_EQ(prefs().getInt("socialmeterslot"), 3);
  EXPECT_FLOAT_EQ(Globals::_totalGameCoin, 500);
  EXPECT_FLOAT_EQ(Globals::_totalGameGems, 2);
  // The simpler display ran after the menu's own set-up: its 1000 / 5 defaults never apply.
  EXPECT_EQ(label("MainPanel/Balances/Coins"), "500");
  EXPECT_EQ(label("MainPanel/Balances/Gems"), "2");
  EXPECT_TRUE(shown("MainPanel/LeftBar/ShopButton"));
  EXPECT_FALSE(shown("SettingPanel"));
  EXPECT_FALSE(shown("ExitPopUp"));
  EXPECT_FALSE(h.engine().multiTouch);
}

// A save whose gems row cannot be read (or whose coins are not a number) holds one balance: the
// missing one starts afresh alone, the other is kept.
TEST_F(MenuTest, SavedStateIsReadBackAndAMissingBalanceIsRepairedAlone) {
  // The four mixes of present and missing balances. 930 and 7 differ from the fresh 500 and 2, so
  // a kept value can't pass for a new one: with coins alone saved, the result must be 930 and 2.
  struct Case {
    bool coins, gems;
    float wantCoins, wantGems;
  } cases[] = {{true, true, 930, 7}, {true, false, 930, 2}, {false, true, 500, 7}, {false, false, 500, 2}};
  for (const Case& c : cases) {
    // A new game per row starts with no saved keys, so the 930 of one row can't leak into the
    // next.
    game::Harness run;
    if (c.coins) run.prefs().setFloat("gameCoin", 930);
    if (c.gems) run.prefs().setFloat("gameGems", 7);
    // Neither this nor the language is a first-run value (patience would be 0), so finding both
    // unchanged shows that repairing a balance does not redo the whole first-run set-up.
    run.prefs().setFloat("customerpatience", 15);
    run.prefs().setString("currentlanguage", "ja");
    run.load("MainScene");
    run.step(2);
    EXPECT_FLOAT_EQ(run.prefs().getFloat("gameCoin"), c.wantCoins) << c.coins << c.gems;
    EXPECT_FLOAT_EQ(run.prefs().getFloat("gameGems"), c.wantGems) << c.coins << c.gems;
    EXPECT_FLOAT_EQ(Globals::_totalGameCoin, c.wantCoins);
    EXPECT_FLOAT_EQ(Globals::_totalGameGems, c.wantGems);
    for (auto [path, want] :
         {std::pair{"MainPanel/Balances/Coins", c.wantCoins}, {"MainPanel/Balances/Gems", c.wantGems}}) {
      auto* shown = run.find(path) ? run.find(path)->getComponent<engine::Label>() : nullptr;
      ASSERT_NE(shown, nullptr) << path;
      EXPECT_EQ(shown->text, screens::formatBalance(want)) << path;
    }
    EXPECT_FLOAT_EQ(Globals::customerPatience, 15);
    EXPECT_EQ(run.prefs().getString("currentlanguage"), "ja");
  }
}

TEST(DeviceLanguage, LocalesMapToTheGamesLanguageCodes) {
  // The language may carry its script or region (zh-Hant, de_AT) or come apart from its country.
  // Chinese splits by place: TW and HK give zh-CHT, CN or no country gives zh-CN. Russian and an
  // empty locale fall back to en.
  struct Case {
    const char* language;
    const char* country;
    const char* code;
  } cases[] = {
      {"de", "DE", "de"},    {"zh", "TW", "zh-CHT"}, {"zh", "HK", "zh-CHT"},      {"zh-Hant", "", "zh-CHT"},
      {"zh", "CN", "zh-CN"}, {"zh", "", "zh-CN"},    {"zh_Hans_SG", "", "zh-CN"}, {"ru", "RU", "en"},
      {"fr", "CA", "fr"},    {"ja", "JP", "ja"},     {"hi", "IN", "hi"},          {"ko", "KR", "ko"},
      {"es", "MX", "es"},    {"pt", "BR", "pt"},     {"it", "IT", "it"},          {"en", "GB", "en"},
      {"", "", "en"},        {"de_AT", "", "de"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::languageCodeForName(frontend::languageNameForLocale(c.language, c.country)), c.code)
        << c.language << "/" << c.country;
  }
  EXPECT_EQ(frontend::languageCodeForName("Chinese"), "zh-CN");
  EXPECT_EQ(frontend::languageCodeForName("ChineseSimplified"), "zh-CN");
  EXPECT_EQ(frontend::languageCodeForName("ChineseTraditional"), "zh-CHT");
  EXPECT_EQ(frontend::languageCodeForName("Russian"), "en");
}

TEST_F(MenuTest, SoundOffSurvivesARestartAndOneTapTurnsItOn) {
  // The saved value runs opposite to isSoundOn: 1 is off, 0 is on.
  prefs().setInt("soundstate", 1);
  h.load("MainScene");
  h.step(2);
  auto* menu = obj("MainPanel")->getComponent<MainPanelController>();
  EXPECT_FALSE(Globals::isSoundOn);
  EXPECT_EQ(sprite("MainPanel/LeftBar/SoundButton"), menu->SoundOff);
  auto* music = obj("BG_SoundObject")->getComponent<engine::AudioSource>();
  EXPECT_TRUE(music->mute);

  click("MainPanel/LeftBar/SoundButton");
  // The default of -1 keeps a missing key from passing for the saved 0.
  EXPECT_EQ(prefs().getInt("soundstate", -1), 0);
  EXPECT_TRUE(Globals::isSoundOn);
  EXPECT_FALSE(music->mute);
  EXPECT_EQ(sprite("MainPanel/LeftBar/SoundButton"), menu->SoundOn);
  // The button sound comes after the change, so it is heard now that sound is on.
  EXPECT_TRUE(obj("ButtonSoundObject")->getComponent<engine::AudioSource>()->isPlaying());

  click("MainPanel/LeftBar/SoundButton");
  EXPECT_EQ(prefs().getInt("soundstate", -1), 1);
  EXPECT_FALSE(Globals::isSoundOn);
  EXPECT_TRUE(music->mute);
}

TEST_F(MenuTest, PlayGoesToThemeSelectionWithAnInterstitial) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/PlayButton");
  EXPECT_EQ(h.sceneName(), "SelectTheme");
  EXPECT_EQ(interstitials, 1);
}

TEST_F(MenuTest, ShopRemembersTheMenuAndTheUpgradePageReturnsToIt) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/LeftBar/ShopButton");
  EXPECT_EQ(Globals::prevSceneName, "MainScene");
  EXPECT_EQ(h.sceneName(), "UpgradeScene");
  click("Page/CloseButton");
  EXPECT_EQ(h.sceneName(), "MainScene");
}

TEST_F(MenuTest, SettingsButtonFoldsTheShopButtonAndSlidesTheSideButtonsOut) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/LeftBar/SettingButton");  // open: slide out from the settings button
  EXPECT_TRUE(shown("MainPanel/LeftBar/ShopButton"));
  // Right after the tap the button is still left of its resting place at -0.9; one second, 50
  // steps of 0.02, brings it there.
  EXPECT_LT(obj("MainPanel/LeftBar/MoreGameButton")->transform().localPosition().x, -1.0f);
  seconds(1);
  EXPECT_NEAR(obj("MainPanel/LeftBar/MoreGameButton")->transform().localPosition().x, -0.9f, 1e-3);
  click("MainPanel/LeftBar/SettingButton");  // fold in
  EXPECT_FALSE(shown("MainPanel/LeftBar/ShopButton"));
  click("MainPanel/LeftBar/SettingButton");
  EXPECT_TRUE(shown("MainPanel/LeftBar/ShopButton"));
}

TEST_F(MenuTest, BackKeyAsksToExitUnlessTheSettingsAreOpen) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/RightBar/LanguageButton");
  EXPECT_TRUE(shown("SettingPanel"));
  h.key("escape");
  EXPECT_FALSE(shown("ExitPopUp"));

  // A second game, because the settings panel is still open in the first. The fixture's helpers
  // act on h, so this one is driven directly.
  game::Harness other;
  other.load("MainScene");
  other.step(2);
  other.key("escape");
  EXPECT_TRUE(other.find("ExitPopUp")->activeInHierarchy());
  EXPECT_FALSE(other.find("MainPanel/PlayButton")->activeInHierarchy());  // hidden behind the pop-up
  other.clickButton("ExitPopUp/ExitPanel/NoButton");
  EXPECT_FALSE(other.find("ExitPopUp")->activeInHierarchy());
  EXPECT_TRUE(other.find("MainPanel/PlayButton")->activeInHierarchy());
  EXPECT_FALSE(other.engine().quitRequested());
}

TEST_F(MenuTest, ExitYesFlushesAndQuits) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/TopRight/ExitButton");
  ASSERT_TRUE(shown("ExitPopUp"));
  EXPECT_EQ(label("ExitPopUp/ExitPanel/Question"), "Do you want to exit?");
  click("ExitPopUp/ExitPanel/YesButton");
  EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MenuTest, LinkButtonsOpenTheLinksOfTheSettings) {
  h.load("MainScene");
  h.step(2);
  click("MainPanel/LeftBar/MoreGameButton");
  EXPECT_EQ(screens::lastOpenedLink(), Settings::current().get("links.moreGames"));
  // Two empty strings would also match above, so the link must have content.
  EXPECT_FALSE(screens::lastOpenedLink().empty());
  click("MainPanel/TopRight/PrivacyButton");
  EXPECT_EQ(screens::lastOpenedLink(), Settings::current().get("links.privacy"));
  EXPECT_FALSE(screens::lastOpenedLink().empty());
}

TEST_F(MenuTest, LeaderboardButtonOpensTheGamesServicesView) {
  // The test keeps its own share of the account, to read the counter after the menu has used it.
  auto account = std::make_shared<platform::TestGamesServices>();
  platform::installGamesServices(account);
  h.load("MainScene");
  h.step(2);
  click("MainPanel/RightBar/LeaderboardButton");
  h.step(3);
  EXPECT_EQ(account->leaderboardShown, 1);
  // The installed service outlives the test's game, so it is reset before later tests run. The
  // check above is an EXPECT so that a wrong count still reaches this line.
  platform::resetGamesServices();
}
