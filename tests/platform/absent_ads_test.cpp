// No advert network (the browser build): the real managers on the real main menu and level
// end load, fail and show nothing; the rewarded video pays nothing; the game is never covered.
#include "platform/absent_ads.h"

#include <gtest/gtest.h>

#include "app/harness.h"
#include "platform/advertising.h"
#include "services/ads_seam.h"
#include "services/app_open_ad_manager.h"
#include "services/level_load.h"

namespace {

struct AbsentAds : ::testing::Test {
  game::Harness h;
  AbsentAds() { platform::installAdNetworks(platform::makeAbsentAdNetwork(), platform::makeAbsentFallbackNetwork()); }
  ~AbsentAds() override { platform::resetAdNetworks(); }
};

TEST_F(AbsentAds, EveryShowingPointShowsNothingAndTheRewardPaysNothing) {
  h.load("MainScene");
  h.step(10);
  const float coins = h.prefs().getFloat("gameCoin");
  EXPECT_FALSE(AppOpenAdManager::Instance().IsAdAvailable()) << "an app-open load fails";
  const double timeScale = h.engine().clock().scale;
  requestInterstitialAdvert();
  showRewardedAdvert();
  h.engine().setApplicationPaused(true);
  h.engine().setApplicationPaused(false);
  h.step(10);
  EXPECT_EQ(h.prefs().getFloat("gameCoin"), coins);
  EXPECT_EQ(h.engine().clock().scale, timeScale) << "nothing paused the game for an advert";
  EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
  // Play still goes on from the menu.
  h.clickButton("MainPanel/PlayButton");
  EXPECT_EQ(h.sceneName(), "SelectTheme");
}

}  // namespace
