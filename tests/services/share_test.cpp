// The share bar: the share control found by a ray cast, the share itself and its log line, the
// sound toggle, the more-games link and the shop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../levelplay/level_end.h"
#include "../platform/platform_fixture.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "levelplay/main_game_controller.h"
#include "services/share_script.h"

namespace {

// Follows a share from the tap on the control to the sheet and back to the log line and the
// notice, and covers the bar's other buttons and the filter for links. ShareBar spawns the bar on
// its own, while ShareBarOnScreens reaches it on the menu and the results panels; both install a
// sheet that records what is shared. DesktopShare runs a drawing engine and reads the system
// clipboard instead. LevelLoad::appInBackground is static state that a share or the more-games
// link turns off, so tests read it to see whether either happened.
class ShareBar : public platform_test::Stage {
 public:
  void SetUp() override {
    Stage::SetUp();
    // Made anew for each test, so the list of shares starts empty, and installed before any bar is
    // spawned.
    sheet = std::make_shared<platform::TestShareSheet>();
    platform::installShareSheet(sheet);
  }
  // The step lets the bar start up before a test taps it.
  void spawnBar() {
    spawn("services/ShareBar");
    h.step();
  }
  std::shared_ptr<platform::TestShareSheet> sheet;
};

TEST_F(ShareBar, ATapEndingOnTheShareControlSharesOnceAndLogsTheResult) {
  spawnBar();
  // Starts after the bar is up, so the log holds only what the tap and the two frames after it
  // print.
  testing::internal::CaptureStderr();
  h.tap("ShareButton");
  h.step(2);
  // Ends the capture before the assertion, which may leave the test early; GoogleTest allows one
  // stderr capture at a time, so one left open would break the next.
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(sheet->shared.size(), 1u);
  const Settings& s = Settings::current();
  EXPECT_EQ(sheet->shared[0].subject, s.get("share.title"));
  EXPECT_EQ(sheet->shared[0].text, "Hey, Play this amazing Game.");
  EXPECT_EQ(sheet->shared[0].link, s.get("share.link"));
  EXPECT_NE(log.find("Share result: Shared, selected app: Messages"), std::string::npos) << log;
  EXPECT_FALSE(LevelLoad::appInBackground);
}

TEST_F(ShareBar, TapsElsewhereOrOnlyStartingOnTheControlShareNothing) {
  spawnBar();
  h.tap(engine::Vec3{3, 2, 0});
  // The touch begins on the control and ends beside it. What counts is where the finger lifts, so
  // this must not share.
  h.press("ShareButton");
  h.step();
  h.move(engine::Vec3{3, 2, 0});  // slid off before letting go
  h.step();
  h.release();
  h.step(3);
  EXPECT_TRUE(sheet->shared.empty());
  // Still on, because neither gesture shared anything; a share would have turned it off.
  EXPECT_TRUE(LevelLoad::appInBackground);
}

TEST_F(ShareBar, SoundButtonFlipsTheSavedStateStartingFromIt) {
  struct Case {
    int savedAtStart;  // -1: never saved
    int savedAfterTap;
    bool soundOnAfterTap;
  };
  // A saved 0 means sound on and 1 means off. Tapping from 1 saves 0 and turns the sound on. A
  // state never saved counts as on, so its first tap saves 1, as in the row that starts from 0.
  const Case cases[] = {{1, 0, true}, {0, 1, false}, {-1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedAtStart);
    // Removes what the previous round saved; otherwise the last row would not start from a missing
    // key.
    h.prefs().deleteKey(keys::soundState);
    if (c.savedAtStart >= 0) h.prefs().setInt(keys::soundState, c.savedAtStart);
    // Puts the flag in memory in line with the saved value, a missing one counting as on, so the
    // tap starts from two states that agree.
    Globals::isSoundOn = c.savedAtStart != 1;
    spawnBar();
    h.clickButton("SoundButton");
    EXPECT_EQ(h.prefs().getInt(keys::soundState), c.savedAfterTap);
    EXPECT_EQ(Globals::isSoundOn, c.soundOnAfterTap);
    auto* script = h.find("ShareButton")->getComponent<ShareScript>();
    auto* picture = h.find("SoundButton")->getComponent<engine::SpriteRenderer>();
    // The button must show the state after the tap, using the pictures held by the script on the
    // share control.
    EXPECT_EQ(picture->sprite, c.soundOnAfterTap ? script->SoundOn : script->SoundOff);
    // The old bar has to be gone before the next round spawns another, or the searches by name
    // could find its buttons.
    engine::destroy(h.find("ShareBar"));
    h.step();
  }
}

TEST_F(ShareBar, MoreGamesOpensTheDeveloperPageAndSparesTheNextReturn) {
  std::vector<std::string> opened;
  platform::setUrlOpener([&opened](const std::string& u) { opened.push_back(u); });
  spawnBar();
  h.clickButton("MoreAppsButton");
  // Comparing the whole list checks the address and also that it was opened exactly once.
  EXPECT_EQ(opened, std::vector<std::string>{Settings::current().get("links.moreGames")});
  EXPECT_FALSE(LevelLoad::appInBackground);
}

TEST_F(ShareBar, ShopRemembersWhereThePlayerCameFrom) {
  // The shop button stores the name of the scene it is pressed in, so a scene with a known name is
  // loaded first.
  h.load("MainScene");
  spawnBar();
  h.clickButton("ShopButton");
  EXPECT_EQ(Globals::prevSceneName, "MainScene");
  EXPECT_EQ(h.sceneName(), "UpgradeScene");
}

// On the desktop the share lands on the clipboard: the text, then the store link.
class DesktopShare : public platform_test::Stage {
 public:
  DesktopShare() : Stage(options()) {}
  // Static because its result is the argument for the base class, which is built before the
  // DesktopShare part of the object exists.
  static game::HarnessOptions options() {
    game::HarnessOptions o;
    o.offscreen = true;  // a drawing engine gets the desktop share sheet
    return o;
  }
};

TEST_F(DesktopShare, CopiesTheTextAndTheLinkToTheClipboard) {
  // Overwrites whatever an earlier share left on the clipboard, so the text found below has to
  // come from this tap.
  SDL_SetClipboardText("");
  spawn("services/ShareBar");
  h.step();
  testing::internal::CaptureStderr();
  h.tap("ShareButton");
  h.step(2);
  std::string log = testing::internal::GetCapturedStderr();
  // SDL returns memory that the caller must give back with SDL_free, so the text is copied first;
  // the null check keeps std::string from being built from a null pointer.
  char* clip = SDL_GetClipboardText();
  std::string text = clip ? clip : "";
  SDL_free(clip);
  EXPECT_EQ(text, "Hey, Play this amazing Game.\n" + Settings::current().get("share.link"));
  EXPECT_NE(log.find("Share result: Shared, selected app: Clipboard"), std::string::npos) << log;
}

TEST(Links, OnlyWebAndStoreLinksAreOpened) {
  std::vector<std::string> opened;
  platform::setUrlOpener([&opened](const std::string& u) { opened.push_back(u); });
  struct Case {
    const char* url;
    bool opens;
  };
  // Web and market addresses pass; other schemes do not. A space or a quote gets an address
  // refused even when it begins with https.
  const Case cases[] = {{"https://play.google.com/store/apps/developer?id=X", true},
                        {"http://example.com/privacy", true},
                        {"market://details?id=com.countertop.game", true},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"https://example.com/a b", false},
                        {"https://example.com/\"; rm -rf ~", false},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The list grows from row to row, so each row is measured against the size before it. A
    // refused link must return false and also never reach the opener.
    size_t before = opened.size();
    EXPECT_EQ(platform::openUrl(c.url), c.opens);
    EXPECT_EQ(opened.size(), before + (c.opens ? 1 : 0));
  }
  // The opener refers to the local list, so it is taken out before that list is destroyed.
  platform::setUrlOpener({});
}

}  // namespace

// ---------------------------------------------------------------------------- the bar on its screens

namespace {

// The screens that carry the bar, reached as a player reaches them: the main menu, and the
// results panels of a won and a lost level.
struct BarScreen {
  const char* name;
  const char* control;  // the share control
  const char* notice;
};
// open() tells these three apart by address, so they have to be passed as they are; a copy would
// not be recognised.
const BarScreen kMenu{"main menu", "MainPanel/LeftBar/ShareButton", "MainPanel/LeftBar/ShareButton/Notice"};
const BarScreen kWin{"won level", "LevelHUD/GameWinPanel/Side/Share", "LevelHUD/GameWinPanel/Side/Share/Notice"};
const BarScreen kLoss{"lost level", "LevelHUD/GameLoosePanel/Side/Share", "LevelHUD/GameLoosePanel/Side/Share/Notice"};

class ShareBarOnScreens : public ::testing::Test {
 public:
  void SetUp() override {
    platform_test::freshRun();
    Globals::reset();
    sheet = std::make_shared<platform::TestShareSheet>();
    platform::installShareSheet(sheet);
  }
  void TearDown() override { platform_test::freshRun(); }

  // Brings the game to the given screen. The menu is simply loaded, while the results panels need
  // a level played to its end. Whatever is neither kMenu nor kWin by address ends as a lost level.
  void open(const BarScreen& s) {
    if (&s == &kMenu) {
      h.load("MainScene");
      h.step(2);
      return;
    }
    h.setLevel(1, 2);
    h.prefs().setString("gameMode", "CAREER");
    h.load("ThemeRestaurent");
    auto* level = h.find("GameController")->getComponent<MainGameController>();
    bool won = &s == &kWin;
    // Only this number differs between the two outcomes: 150 wins the level and 20 loses it, with
    // the other arguments the same.
    levelplay_test::endLevelWith(h, level, won ? 150 : 20, 4, 4, 0, 110);
    // 60 frames are 1.2 s of game time; a tap before the panel has settled could miss the control.
    h.step(60);  // the panel drops in
  }
  // False for a missing object as well as for one hidden by itself or by a parent. A wrong path
  // would therefore pass a check for "not shown", which is why the tests also expect the same path
  // to be shown at some point.
  bool shown(const std::string& path) {
    engine::GameObject* g = h.find(path);
    return g && g->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    engine::GameObject* g = h.find(path);
    auto* l = g ? g->getComponent<engine::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }

  game::Harness h;
  std::shared_ptr<platform::TestShareSheet> sheet;
};

}  // namespace

TEST_F(ShareBarOnScreens, ATapOnTheShareControlSharesTheGameOnceAndThanksThePlayer) {
  // Goes through pointers rather than copies, since open() compares addresses.
  for (const BarScreen* s : {&kMenu, &kWin, &kLoss}) {
    SCOPED_TRACE(s->name);
    // All three screens share one sheet and one harness, so the list is emptied and the flag
    // raised again; otherwise the previous round's share would satisfy the checks below.
    sheet->shared.clear();
    LevelLoad::appInBackground = true;
    open(*s);
    ASSERT_TRUE(shown(s->control));
    // The notice must start hidden, or finding it shown after the tap would prove nothing.
    EXPECT_FALSE(shown(s->notice));
    h.swipe({427, 330}, {427, 330}, 1);  // a tap elsewhere on the screen
    h.step(2);
    EXPECT_TRUE(sheet->shared.empty());

    h.tap(s->control);
    h.step(2);
    ASSERT_EQ(sheet->shared.size(), 1u);
    const Settings& set = Settings::current();
    EXPECT_EQ(sheet->shared[0].subject, set.get("share.title"));
    EXPECT_EQ(sheet->shared[0].text, "Hey, Play this amazing Game.");
    EXPECT_EQ(sheet->shared[0].link, set.get("share.link"));
    EXPECT_FALSE(LevelLoad::appInBackground) << "coming back from the sheet shows no advert";
    EXPECT_TRUE(shown(s->notice));
    EXPECT_EQ(text(s->notice), "Thanks for sharing!");
    auto* bar = h.find(s->control)->getComponent<ShareScript>();
    // At 50 frames a second this outlasts the notice by a few frames: 2 seconds, for example,
    // would give 105.
    h.step(static_cast<int>(bar->noticeSeconds * 50) + 5);
    EXPECT_FALSE(shown(s->notice));
  }
}

// What the sheet answers decides what the bar says, in the player's language: a link on the
// clipboard is to be pasted, a share through an app is thanked, a closed sheet says nothing.
TEST_F(ShareBarOnScreens, TheNoticeSaysWhatTheShareCameTo) {
  struct Case {
    platform::ShareResult result;
    const char* app;
    const char* language;
    // The first two rows differ only in the app name, so it is the name that chooses between the
    // paste hint and the thanks.
    const char* says;  // nullptr: no notice
  } cases[] = {{platform::ShareResult::Shared, "Clipboard", "en", "Link copied! Paste it to a friend."},
               {platform::ShareResult::Shared, "Messages", "en", "Thanks for sharing!"},
               {platform::ShareResult::Shared, "Clipboard", "hi", "लिंक कॉपी हो गया! इसे किसी दोस्त को भेजें।"},
               {platform::ShareResult::Shared, "Messages", "ja", "シェアしてくれてありがとう！"},
               {platform::ShareResult::NotShared, "", "en", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " " + c.language);
    // Set before the menu is opened, so the bar comes up with this language already in force.
    h.prefs().setString("currentlanguage", c.language);
    sheet->result = c.result;
    sheet->targetApp = c.app;
    // Loading the menu again also does away with the last round's notice, which the final row
    // needs, as it expects none.
    open(kMenu);
    h.tap(kMenu.control);
    h.step(2);
    EXPECT_EQ(shown(kMenu.notice), c.says != nullptr);
    // Without an expected text there is nothing to compare, and comparing a std::string with a
    // null pointer would be undefined.
    if (c.says) {
      EXPECT_EQ(text(kMenu.notice), c.says);
    }
  }
}

TEST_F(ShareBarOnScreens, TheResultsPanelsSoundSwitchFlipsTheSavedSoundState) {
  // The saved state and the flag in memory both start as on, so the panel's picture has to start
  // as SoundOn.
  h.prefs().setInt(keys::soundState, 0);
  Globals::isSoundOn = true;
  open(kWin);
  auto* bar = h.find(kWin.control)->getComponent<ShareScript>();
  auto* picture = h.find("LevelHUD/GameWinPanel/Side/ShareSound")->getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(picture->sprite, bar->SoundOn);
  h.clickButton("LevelHUD/GameWinPanel/Side/ShareSound");
  EXPECT_EQ(h.prefs().getInt(keys::soundState), 1);
  EXPECT_FALSE(Globals::isSoundOn);
  EXPECT_EQ(picture->sprite, bar->SoundOff);
  // The second press on the same switch shows that it flips back from the state it saved itself:
  // 0, then 1, then 0 again.
  h.clickButton("LevelHUD/GameWinPanel/Side/ShareSound");
  EXPECT_EQ(h.prefs().getInt(keys::soundState), 0);
  EXPECT_TRUE(Globals::isSoundOn);
}

// A sheet may answer long after the tap (the player picks an app, comes back): by then the
// screen may be gone, and the answer is only logged.
TEST_F(ShareBarOnScreens, AnAnswerAfterTheScreenIsGoneIsOnlyLogged) {
  // Keeps the callback instead of answering, so the test chooses the moment of the answer.
  struct LateSheet : platform::ShareSheet {
    platform::ShareDone done;
    void share(const platform::ShareContent&, platform::ShareDone d) override { done = std::move(d); }
  };
  auto late = std::make_shared<LateSheet>();
  // Takes the place of the sheet from SetUp and is installed before the menu opens, so the tap
  // below reaches it.
  platform::installShareSheet(late);
  open(kMenu);
  h.tap(kMenu.control);
  h.step(2);
  // Shows that the tap got as far as the sheet; calling an empty std::function later would throw.
  ASSERT_TRUE(late->done);
  // Leaves the menu, and its bar with it, while the share is still unanswered. The callback
  // outlives the bar and must not rely on it.
  h.load("SelectTheme");
  h.step(2);
  testing::internal::CaptureStderr();
  late->done(platform::ShareResult::Shared, "Messages");
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Share result: Shared, selected app: Messages"), std::string::npos) << log;
  // The late answer must not pull the player back to the menu or on to another scene.
  EXPECT_EQ(h.sceneName(), "SelectTheme");
}

// The desktop's backend through the real menu: the text and the link on the clipboard, and the
// player told to paste them.
TEST_F(DesktopShare, TheMainMenusShareControlPutsTheGameOnTheClipboard) {
  SDL_SetClipboardText("");
  h.load("MainScene");
  h.step(2);
  h.tap("MainPanel/LeftBar/ShareButton");
  h.step(2);
  char* clip = SDL_GetClipboardText();
  std::string text = clip ? clip : "";
  SDL_free(clip);
  EXPECT_EQ(text, "Hey, Play this amazing Game.\n" + Settings::current().get("share.link"));
  auto* notice = h.find("MainPanel/LeftBar/ShareButton/Notice");
  ASSERT_NE(notice, nullptr);
  // A hidden notice is found by name too, so finding it is not enough: it must also be active
  // together with its parents.
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_EQ(notice->getComponent<engine::Label>()->text, "Link copied! Paste it to a friend.");
}
