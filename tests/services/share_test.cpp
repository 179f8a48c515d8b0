// The share bar: the share control found by a ray cast, the share itself and its log line, the
// sound toggle, the more-games link and the shop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/platform_fixture.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "services/share_script.h"

namespace {

// The tests tap or click the share bar's controls and read the effect from a recording share
// sheet, the saved sound state, the link opener or the scene name. The sheet is installed before
// the bar is spawned, and spawnBar steps once so the bar is ready for input.
// LevelLoad::appInBackground links several tests: sharing and opening the games page leave it
// false, while touches that share nothing leave it true. The desktop fixture installs no recording
// sheet, so its result is read from the system clipboard.
class ShareBar : public platform_test::Stage {
 public:
  void SetUp() override {
    Stage::SetUp();
    sheet = std::make_shared<platform::TestShareSheet>();
    platform::installShareSheet(sheet);
  }
  void spawnBar() {
    spawn("services/ShareBar");
    h.step();
  }
  std::shared_ptr<platform::TestShareSheet> sheet;
};

TEST_F(ShareBar, ATapEndingOnTheShareControlSharesOnceAndLogsTheResult) {
  spawnBar();
  // Starts after the bar is up, so only output from the tap onwards is captured.
  testing::internal::CaptureStderr();
  h.tap("ShareButton");
  h.step(2);
  // Capturing ends before the first ASSERT, which would leave the function on failure with stderr
  // still redirected.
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
  // Press, move and release are each followed by a step, so the bar sees them in separate frames:
  // the touch begins on the control but ends away from it.
  h.press("ShareButton");
  h.step();
  h.move(engine::Vec3{3, 2, 0});  // slid off before letting go
  h.step();
  h.release();
  h.step(3);
  EXPECT_TRUE(sheet->shared.empty());
  EXPECT_TRUE(LevelLoad::appInBackground);
}

TEST_F(ShareBar, SoundButtonFlipsTheSavedStateStartingFromIt) {
  // The saved number runs against the flag: 1 means sound off and 0 means sound on.
  struct Case {
    int savedAtStart;  // -1: never saved
    int savedAfterTap;
    bool soundOnAfterTap;
  };
  // The second and third cases end alike because a state never saved counts as on: the first tap
  // turns the sound off and writes 1.
  const Case cases[] = {{1, 0, true}, {0, 1, false}, {-1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedAtStart);
    // All cases share one harness, so the value written by the previous tap has to go, above all
    // for the case with no saved state.
    h.prefs().deleteKey(keys::soundState);
    if (c.savedAtStart >= 0) h.prefs().setInt(keys::soundState, c.savedAtStart);
    // Brings the flag in line with the saved state before the bar starts: only 1 gives false,
    // while 0 and -1 give true.
    Globals::isSoundOn = c.savedAtStart != 1;
    spawnBar();
    h.clickButton("SoundButton");
    EXPECT_EQ(h.prefs().getInt(keys::soundState), c.savedAfterTap);
    EXPECT_EQ(Globals::isSoundOn, c.soundOnAfterTap);
    auto* script = h.find("ShareButton")->getComponent<ShareScript>();
    auto* picture = h.find("SoundButton")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sprite, c.soundOnAfterTap ? script->SoundOn : script->SoundOff);
    engine::destroy(h.find("ShareBar"));
    // The step lets the removal take effect, so the next round's searches find the new bar and not
    // the old one.
    h.step();
  }
}

TEST_F(ShareBar, MoreGamesOpensTheDeveloperPageAndSparesTheNextReturn) {
  std::vector<std::string> opened;
  // The opener only notes the address, so no browser is started by the click.
  platform::setUrlOpener([&opened](const std::string& u) { opened.push_back(u); });
  spawnBar();
  h.clickButton("MoreAppsButton");
  EXPECT_EQ(opened, std::vector<std::string>{Settings::current().get("links.moreGames")});
  EXPECT_FALSE(LevelLoad::appInBackground);
}

TEST_F(ShareBar, ShopRemembersWhereThePlayerCameFrom) {
  // The shop records the scene it was opened from, so a scene with a known name is loaded first.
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
  // Static because it is called for the base class argument, before this object is constructed.
  static game::HarnessOptions options() {
    game::HarnessOptions o;
    o.offscreen = true;  // a drawing engine gets the desktop share sheet
    return o;
  }
};

TEST_F(DesktopShare, CopiesTheTextAndTheLinkToTheClipboard) {
  // Emptied first, so that text left from an earlier copy cannot pass for this share.
  SDL_SetClipboardText("");
  spawn("services/ShareBar");
  h.step();
  testing::internal::CaptureStderr();
  h.tap("ShareButton");
  h.step(2);
  std::string log = testing::internal::GetCapturedStderr();
  char* clip = SDL_GetClipboardText();
  // SDL hands over a buffer that the caller must free, so the text is copied before SDL_free; a
  // null result becomes an empty string.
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
  // The scheme alone does not decide: https, http and market pass, but an https link with a space
  // or a quote in it is refused, as is an empty one.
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
    // The list grows over all cases, so each one is judged by the change in size: one more for an
    // accepted link, none for a refused one.
    size_t before = opened.size();
    EXPECT_EQ(platform::openUrl(c.url), c.opens);
    EXPECT_EQ(opened.size(), before + (c.opens ? 1 : 0));
  }
  // The opener holds a reference to the local list, so it is taken out before the list goes away.
  platform::setUrlOpener({});
}

}  // namespace
