// Adverts: when app-open, interstitial and rewarded adverts load and show, what pays, and what
// keeps an app-open advert from following the game's own full-screen moments.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../levelplay/level_end.h"
#include "../platform/platform_fixture.h"
#include "core/saved_keys.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "levelplay/main_game_controller.h"
#include "platform/house_advert.h"
#include "services/ads_seam.h"

namespace {

using platform::AdKind;
using platform::ScriptedAdPresenter;

// Checks when adverts load, show and pay, by sending the app to the background, pressing the
// game's own buttons and calling the advert requests. Adverts uses a scripted presenter that ends
// an advert on command, HouseAdverts the simulated networks with the drawn advert, and
// DesktopAdverts the default with no network. The networks must be installed before the managers
// start loading, and a load needs some frames before anything can be shown.
// LevelLoad::appInBackground links the kinds: closing an interstitial leaves it false, which keeps
// the next return free of an app-open advert, and that return sets it true again. Managers and
// statics outlive a scene, so they are reset between runs.
class Adverts : public platform_test::Stage {
 public:
  void SetUp() override {
    Stage::SetUp();
    // Installed after the base set-up, which resets the networks and would drop these.
    ads = platform::installTestAds();
  }

  // The main menu's start: managers in place and every advert loading.
  void openMainMenu() {
    // This one call also brings the interstitial and rewarded managers. The rewarded advert is not
    // waited for here; tests that show it wait for it themselves.
    loadAppOpenAdvert();
    ASSERT_TRUE(h.stepUntil([] { return AppOpenAdManager::Instance().IsAdAvailable(); }, 20));
    ASSERT_TRUE(h.stepUntil(platform_test::interstitialLoaded, 20));
  }

  int shown(AdKind k) const {
    int n = 0;
    // Adds one for each presented advert of this kind. The list belongs to the presenter, so the
    // count starts again at zero once new test adverts are installed.
    for (AdKind p : ads.presenter->presented()) n += p == k;
    return n;
  }

  platform::TestAds ads;
};

TEST_F(Adverts, ReturningToTheAppShowsTheLoadedAppOpenAdvertAndLoadsTheNext) {
  openMainMenu();
  backgroundAndReturn();
  ASSERT_TRUE(ads.presenter->showing());
  EXPECT_EQ(ads.presenter->showingKind(), AdKind::AppOpen);
  h.step(2);
  EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd);

  // Dismissed: the advert is dropped and a new one is loading.
  ads.presenter->finish(true);
  h.step();
  EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
  // One load came from the menu and one from the dismissal.
  EXPECT_EQ(ads.script().loadsOf(AdKind::AppOpen), 2);
  backgroundAndReturn();
  EXPECT_EQ(shown(AdKind::AppOpen), 2);
}

// Whatever the game itself opened full-screen, coming back from it is no reason for an advert;
// the return after that is.
TEST_F(Adverts, NoAppOpenAdvertRightAfterTheGameLeftForItsOwnReasons) {
  // leave makes the game go full-screen in its own way. The loop then sends the app away and back
  // twice, and only the second return may show an advert.
  struct Case {
    const char* what;
    std::function<void(Adverts&)> leave;
  };
  const Case cases[] = {
      {"share sheet", [](Adverts& t) { t.h.tap("ShareButton"); }},
      {"more games link", [](Adverts& t) { t.h.clickButton("MoreAppsButton"); }},
      {"interstitial closed",
       [](Adverts& t) {
         requestInterstitialAdvert();
         t.h.step(2);
         ASSERT_EQ(t.ads.presenter->showingKind(), AdKind::Interstitial);
         t.ads.presenter->finish(true);
         t.h.step();
       }},
      {"fallback interstitial hidden",
       [](Adverts& t) {
         // The first network's next interstitial fails to load: the second network steps in.
         t.ads.script().failLoad(AdKind::Interstitial) = 1;
         // The menu has already loaded a good interstitial, so a new one is requested to meet the
         // scripted failure. The fallback network starts loading only after that, hence the wait.
         InterstitialAdsManager_NEW::_Interstitial_Ads_Manager->RequestPrimaryInterstitial();
         ASSERT_TRUE(t.h.stepUntil(
             [] {
               return platform::fallbackAdNetwork().isInterstitialReady(
                   InterstitialAdsManager_NEW::_Interstitial_Ads_Manager->fallbackInterstitialAdId);
             },
             20));
         requestInterstitialAdvert();
         t.h.step(2);
         ASSERT_EQ(t.ads.presenter->showingKind(), AdKind::FallbackInterstitial);
         t.ads.presenter->finish(true);
         t.h.step();
       }},
  };
  std::vector<std::string> opened;
  platform::setUrlOpener([&opened](const std::string& u) { opened.push_back(u); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: old managers go first, then the statics are reset, then new networks are
    // installed, and only then do new managers load from them.
    dropServices();
    platform_test::freshRun();
    // freshRun has just cleared the opener, so it is set again for this round; without it the link
    // would not be recorded.
    platform::setUrlOpener([&opened](const std::string& u) { opened.push_back(u); });
    ads = platform::installTestAds();
    spawn("services/ShareBar");
    openMainMenu();

    c.leave(*this);
    backgroundAndReturn();
    EXPECT_FALSE(ads.presenter->showing());
    EXPECT_EQ(shown(AdKind::AppOpen), 0);
    // The first return used up the exemption and set the flag back.
    EXPECT_TRUE(LevelLoad::appInBackground);

    backgroundAndReturn();
    EXPECT_EQ(shown(AdKind::AppOpen), 1);
    ads.presenter->finish(true);
    h.step();
    // The bar is removed so that the next round's tap finds only its own share button.
    for (engine::GameObject* g : h.findAllPrefix("ShareBar")) engine::destroy(g);
    h.step();
  }
  // Only the link case opens an address, so four rounds leave exactly one entry.
  EXPECT_EQ(opened, std::vector<std::string>{Settings::current().get("links.moreGames")});
}

TEST_F(Adverts, MainMenuShowsTheAppOpenAdvertOnReturnButNotAfterItsPlayInterstitial) {
  h.load("MainScene");
  ASSERT_TRUE(h.stepUntil(
      [] { return AppOpenAdManager::Instance().IsAdAvailable() && platform_test::interstitialLoaded(); }, 30));
  backgroundAndReturn();
  EXPECT_EQ(shown(AdKind::AppOpen), 1);
  ads.presenter->finish(true);
  ASSERT_TRUE(h.stepUntil([] { return AppOpenAdManager::Instance().IsAdAvailable(); }, 10));

  h.clickButton("PlayButton");  // Play: the theme screen loads behind an interstitial
  EXPECT_EQ(shown(AdKind::Interstitial), 1);
  ads.presenter->finish(true);
  h.step(2);
  EXPECT_EQ(h.sceneName(), "SelectTheme");
  // Going back to the menu must not use up the exemption left by the interstitial; the count stays
  // at 1 after the return.
  h.load("MainScene");
  backgroundAndReturn();
  EXPECT_EQ(shown(AdKind::AppOpen), 1);
}

TEST_F(Adverts, OneReturnIsDecidedOnceHoweverManyComponentsHearIt) {
  h.load("MainScene");
  // These extra components hear the same pause. If each decided for itself, the first would use up
  // the exemption and the next would show an advert in the same return, making the count 1 instead
  // of 0.
  for (int i = 0; i < 2; ++i) h.engine().activeScene()->createObject("Openscript")->addComponent<Openscript>();
  ASSERT_TRUE(h.stepUntil(
      [] { return AppOpenAdManager::Instance().IsAdAvailable() && platform_test::interstitialLoaded(); }, 30));
  requestInterstitialAdvert();
  h.step(2);
  ads.presenter->finish(true);
  h.step();
  backgroundAndReturn();
  EXPECT_EQ(shown(AdKind::AppOpen), 0);
  backgroundAndReturn();
  EXPECT_EQ(shown(AdKind::AppOpen), 1);
}

// Unlike an interstitial, a rewarded video leaves no exemption behind, so the very next return
// shows the app-open advert.
TEST_F(Adverts, ClosingTheRewardedVideoLeavesTheAppOpenAdvertFree) {
  openMainMenu();
  ASSERT_TRUE(h.stepUntil(platform_test::rewardedLoaded, 20));
  showRewardedAdvert();
  h.step(2);
  ads.presenter->finish(true);
  h.step();
  backgroundAndReturn();
  EXPECT_EQ(shown(AdKind::AppOpen), 1);
}

TEST_F(Adverts, OnlyEveryThirdPauseReplayOfTheRunShowsAnInterstitial) {
  h.setLevel(1, 1);
  h.load("ThemeRestaurent");
  openMainMenu();
  std::vector<int> shownAfter;
  for (int replay = 1; replay <= 6; ++replay) {
    engine::GameObject* panel = nullptr;
    // The panel is looked up anew in each round because the replay reloads the level and the old
    // pointer dies with it. All objects are searched, since the panel is switched on only
    // afterwards.
    for (engine::GameObject* g : h.engine().activeScene()->objects()) {
      if (g->getComponentByName("PausePanelController")) panel = g;
    }
    ASSERT_NE(panel, nullptr) << "the play scene has a pause panel";
    panel->setActive(true);
    ASSERT_TRUE(panel->getComponentByName("PausePanelController")->callMethod("OnReplayClicked"));
    h.step(3);  // the level reloads; the advert (if any) goes up over it
    shownAfter.push_back(shown(AdKind::Interstitial));
    // Called in every round, also in those with no advert up, where there is nothing to finish.
    ads.presenter->finish(true);
    // Waiting for a loaded interstitial makes sure that a round without an advert is due to the
    // counter and not to an empty slot.
    ASSERT_TRUE(h.stepUntil(platform_test::interstitialLoaded, 20));
  }
  // The totals are running sums: adverts come with replays 3 and 6. The counter itself is not
  // reset by showing one and ends at 6.
  EXPECT_EQ(shownAfter, (std::vector<int>{0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(LevelLoad::AdsCounter, 6);
}

TEST_F(Adverts, ResultsPanelVideoPaysOnlyForAVideoWatchedToTheEnd) {
  h.setLevel(1, 1);
  h.load("ThemeRestaurent");
  openMainMenu();
  engine::Component* results = nullptr;
  for (engine::GameObject* g : h.engine().activeScene()->objects()) {
    if (auto* c = g->getComponentByName("GameUIController")) results = c;
  }
  ASSERT_NE(results, nullptr) << "the play scene has its results panel";
  // The unfinished video goes first and must leave the coins as they were; the finished one adds
  // 20. Each showing uses up the loaded video, so the next is waited for.
  for (bool toEnd : {false, true}) {
    SCOPED_TRACE(toEnd);
    ASSERT_TRUE(h.stepUntil(platform_test::rewardedLoaded, 20));
    float before = h.prefs().getFloat(keys::gameCoin);
    ASSERT_TRUE(results->callMethod("OnWatchVideoClicked"));
    h.step(2);
    ASSERT_TRUE(ads.presenter->showing());
    ads.presenter->finish(toEnd);
    h.step();
    EXPECT_FLOAT_EQ(h.prefs().getFloat(keys::gameCoin), before + (toEnd ? 20 : 0));
  }
}

TEST_F(Adverts, FallbackNetworkIsAskedOnlyAfterTheFirstNetworkFailedToLoad) {
  struct Case {
    int primaryFailures;
    int fallbackLoads;
    AdKind shows;
  };
  // With no failure the fallback is never asked to load. With one, it loads once and its advert is
  // the one shown.
  const Case cases[] = {{0, 0, AdKind::Interstitial}, {1, 1, AdKind::FallbackInterstitial}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primaryFailures);
    dropServices();
    platform_test::freshRun();
    ads = platform::installTestAds();
    // Set before the managers come, because their first load must be the one that fails.
    ads.script().failLoad(AdKind::Interstitial) = c.primaryFailures;
    loadAppOpenAdvert();
    h.step(10);
    EXPECT_TRUE(ads.script().fallbackInitialized);
    EXPECT_EQ(ads.script().fallbackUserId, "USER_ID");
    EXPECT_EQ(ads.script().fallbackSdkKey, Settings::current().get("ads.fallback.sdkKey"));
    EXPECT_EQ(ads.script().loadsOf(AdKind::FallbackInterstitial), c.fallbackLoads);

    requestInterstitialAdvert();
    h.step(2);
    ASSERT_TRUE(ads.presenter->showing());
    EXPECT_EQ(ads.presenter->showingKind(), c.shows);
    ads.presenter->finish(true);
    h.step(5);
    if (c.primaryFailures == 0) {
      EXPECT_EQ(ads.script().loadsOf(AdKind::FallbackInterstitial), 0);
      EXPECT_EQ(ads.script().loadsOf(AdKind::Interstitial), 2);  // replaced after its close
    } else {
      EXPECT_EQ(ads.script().loadsOf(AdKind::FallbackInterstitial), 2);  // reloaded after its hide
    }
  }
}

TEST_F(Adverts, NothingLoadedMeansNothingShownAndAFreshRequest) {
  ads.script().failLoad(AdKind::Interstitial) = 1;
  ads.script().failLoad(AdKind::FallbackInterstitial) = 1;
  loadAppOpenAdvert();
  h.step(10);
  requestInterstitialAdvert();
  h.step(2);
  EXPECT_FALSE(ads.presenter->showing());
  // The first load failed, and the request that found nothing to show started the second.
  EXPECT_EQ(ads.script().loadsOf(AdKind::Interstitial), 2);
}

TEST_F(Adverts, ManagersKeepOneLiveInstanceAcrossSceneLoads) {
  engine::GameObject* first = spawn("services/InterstitialAdsManager");
  spawn("services/RewardedAdsManager");
  h.step(5);
  h.engine().loadSceneNow("MainScene");
  // Held in a Ref, which reads as empty once its object is destroyed, so the duplicate's removal
  // can be checked without touching a dead pointer.
  engine::Ref<engine::GameObject> second(spawn("services/InterstitialAdsManager"));
  spawn("services/RewardedAdsManager");
  h.step(5);
  EXPECT_EQ(&InterstitialAdsManager_NEW::_Interstitial_Ads_Manager->gameObject(), first);
  EXPECT_FALSE(second);
  int interstitials = 0, rewarded = 0;
  // Every scene is searched, because a manager that survives a load need not be in the active
  // scene.
  for (engine::Scene* s : h.engine().scenes()) {
    for (engine::GameObject* g : s->objects()) {
      interstitials += g->getComponent<InterstitialAdsManager_NEW>() != nullptr;
      rewarded += g->getComponent<RewardedAdsManager>() != nullptr;
    }
  }
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(rewarded, 1);
  // One load of each kind in total: the duplicates went away without asking the network for an
  // advert.
  EXPECT_EQ(ads.script().loadsOf(AdKind::Interstitial), 1);
  EXPECT_EQ(ads.script().loadsOf(AdKind::Rewarded), 1);
}

TEST_F(Adverts, AppOpenFailuresAreLoggedAndRetriedAtTheNextLoadingPoint) {
  ads.script().failLoad(AdKind::AppOpen) = 1;
  // Each capture is ended by reading it before the next one starts, so the load failure and the
  // show failure are checked in separate logs.
  testing::internal::CaptureStderr();
  AppOpenAdManager::Instance().LoadAd();
  h.step(3);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Failed to load the ad. (reason: No fill.)"), std::string::npos) << log;
  EXPECT_FALSE(AppOpenAdManager::Instance().IsAdAvailable());
  // With the load failed there is nothing to show on return. The LoadAd call that follows is the
  // retry.
  backgroundAndReturn();
  EXPECT_FALSE(ads.presenter->showing());

  AppOpenAdManager::Instance().LoadAd();
  h.step(3);
  // This time the advert loads but cannot be put on screen. The manager must not stay marked as
  // showing, and it must load another by itself.
  ads.script().failShow(AdKind::AppOpen) = 1;
  testing::internal::CaptureStderr();
  backgroundAndReturn();
  log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Failed to present the ad (reason: "), std::string::npos) << log;
  EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
  h.step(3);
  EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());  // loaded again after the failure
}

// The desktop backend: the house advert, its countdown, and what the player gets for it.
class HouseAdverts : public platform_test::Stage {
 protected:
  void SetUp() override {
    Stage::SetUp();
    sim = std::make_shared<platform::SimulatedAds>(std::make_shared<platform::HouseAdvertPresenter>());
    // Installed after the base reset and before the managers come, so their first loads go to the
    // simulated networks.
    sim->install();
    loadAppOpenAdvert();
    ASSERT_TRUE(h.stepUntil(platform_test::rewardedLoaded, 20));
  }
  std::shared_ptr<platform::SimulatedAds> sim;
};

TEST_F(HouseAdverts, RewardedVideoPaysTwentyCoinsOnlyWhenWatchedToTheEnd) {
  struct Case {
    float watchSeconds;
    float coins;
  };
  // The payment point lies between 4.5 and 5.5 seconds. Closing earlier is allowed but pays
  // nothing, and watching on to 9 seconds pays no more than 20.
  const Case cases[] = {{0.5f, 0}, {4.5f, 0}, {5.5f, 20}, {9, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watchSeconds);
    // Coins are put back to 500 in each round, so a payment from the round before cannot hide in
    // the sum.
    h.prefs().setFloat(keys::gameCoin, 500);
    ASSERT_TRUE(h.stepUntil(platform_test::rewardedLoaded, 20));
    showRewardedAdvert();
    h.step();
    platform::HouseAdvert* advert = platform::HouseAdvertPresenter::onScreen();
    ASSERT_NE(advert, nullptr);
    // A frame is 0.02 s, so 5.5 seconds is about 275 frames.
    h.step(static_cast<int>(c.watchSeconds / 0.02f));
    h.clickButton("Close");
    h.step(2);
    EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr);
    EXPECT_FLOAT_EQ(h.prefs().getFloat(keys::gameCoin), 500 + c.coins);
  }
}

TEST_F(HouseAdverts, InterstitialClosesAtOnceOrByItself) {
  requestInterstitialAdvert();
  h.step();
  ASSERT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
  h.clickButton("Close");
  h.step(2);
  EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr);
  // False here means the close has marked the next return as one without an app-open advert.
  EXPECT_FALSE(LevelLoad::appInBackground);

  ASSERT_TRUE(h.stepUntil(platform_test::interstitialLoaded, 20));
  requestInterstitialAdvert();
  h.step();
  ASSERT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
  // Nobody presses Close this time. The advert has 300 frames, or 6 seconds, to go away by itself.
  EXPECT_TRUE(h.stepUntil([] { return platform::HouseAdvertPresenter::onScreen() == nullptr; }, 300));
}

TEST_F(HouseAdverts, TheGameBehindStandsStillAndTakesNoTaps) {
  spawn("services/ShareBar");
  h.step();
  // The time scale is shared by the whole program, so it is set to a known 1 that the advert must
  // restore on closing.
  engine::Time::setTimeScale(1);
  engine::Vec3 soundAt = h.find("SoundButton")->transform().position();
  requestInterstitialAdvert();
  h.step();
  ASSERT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);

  // The tap is sent as a raw pointer press at the button's screen point, so whatever lies on top
  // gets the first chance to take it.
  tapSceneUi(soundAt);  // the sound button lies under the advert
  // The sound key must not even exist yet. The same tap after closing writes 1, which proves that
  // the point does hit the button.
  EXPECT_FALSE(h.prefs().hasKey(keys::soundState));

  h.clickButton("Close");
  h.step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  tapSceneUi(soundAt);
  EXPECT_EQ(h.prefs().getInt(keys::soundState), 1);
}

// The back key closes the advert on screen, as on a phone, and does nothing else: the screen
// behind does not go back, and a rewarded video closed so pays nothing. The next press is the
// screen's.
TEST_F(HouseAdverts, TheBackKeyClosesTheAdvertAndNothingElse) {
  h.load("SelectTheme");
  h.step(2);
  requestInterstitialAdvert();
  h.step();
  ASSERT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
  // The first press is taken by the advert: the scene stays SelectTheme and time runs again. Only
  // the second press reaches the screen and goes back to the menu.
  h.key("escape");
  h.step(2);
  EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr);
  EXPECT_EQ(h.sceneName(), "SelectTheme");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  h.key("escape");
  h.step(2);
  EXPECT_EQ(h.sceneName(), "MainScene");

  // On the menu: the advert closes and no exit question follows.
  h.step(2);
  requestInterstitialAdvert();
  h.step();
  ASSERT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
  h.key("escape");
  h.step(2);
  EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr);
  EXPECT_FALSE(h.find("ExitPopUp")->activeSelf());
}

TEST_F(HouseAdverts, AnAdvertShownAsTheSceneChangesOutlivesTheLoad) {
  // The load is only requested here and happens on a later frame, so the advert is asked for while
  // the old scene is still in place.
  h.engine().requestSceneLoad("MainScene");
  requestInterstitialAdvert();
  h.step(3);
  EXPECT_EQ(h.sceneName(), "MainScene");
  EXPECT_NE(platform::HouseAdvertPresenter::onScreen(), nullptr);
}

// The desktop as it ships: no advert network, so no advert follows any of the navigation points
// (the very first Play included) and the video pays nothing, in a game that draws (where the
// simulated networks would show the house advert).
class DesktopAdverts : public platform_test::Stage {
 public:
  DesktopAdverts() : Stage(drawn(854, 480)) {}
  // Static and public, since it is needed before the fixture exists and also builds the harness of
  // the test without a fixture below.
  static game::HarnessOptions drawn(int w, int hgt) {
    game::HarnessOptions o;
    o.offscreen = true;
    o.width = w;
    o.height = hgt;
    return o;
  }
  // Ten frames give an advert time to appear. The time scale is checked too, because a game left
  // paused would give away an advert that is not seen.
  void expectNoAdvert(const char* after) {
    h.step(10);
    EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr) << after;
    EXPECT_EQ(engine::Time::timeScale(), 1) << after;
  }
  // A won level of the restaurant, its results panel up.
  void wonLevel() {
    h.setLevel(1, 2);
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.load("ThemeRestaurent");
    auto* mgc = h.find("GameController")->getComponent<MainGameController>();
    levelplay_test::endLevelWith(h, mgc, 500, 4, 4, 0, 100);
    h.step(40);
  }
};

TEST_F(DesktopAdverts, NoAdvertByDefault) {
  h.load("MainScene");
  h.step(10);
  h.clickButton("MainPanel/PlayButton");
  ASSERT_EQ(h.sceneName(), "SelectTheme");
  expectNoAdvert("the first Play");

  const char* results[] = {"NextButton", "ReplayButton", "HomeButton"};
  for (const char* button : results) {
    // Each button leaves the results panel, so the level is won again for each.
    wonLevel();
    h.clickButton(std::string("LevelHUD/GameWinPanel/") + button);
    expectNoAdvert(button);
  }
  wonLevel();
  float coins = h.prefs().getFloat(keys::gameCoin);
  h.clickButton("LevelHUD/GameWinPanel/Side/WatchVideoButton");
  // 400 frames are 8 seconds, longer than the house advert needs before it pays, so a video
  // running unseen would show up in the coins.
  h.step(8 * 50);
  EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr);
  EXPECT_FLOAT_EQ(h.prefs().getFloat(keys::gameCoin), coins) << "a video no network showed paid";
}

// Behind the option the simulated networks are back, and the house advert's close button lies
// clear of every button of the level's HUD (the pause button above all), on a 16:9 and a 20:9
// phone.
TEST(SimulatedAdverts, TheAdvertsCloseButtonKeepsClearOfTheHudsButtons) {
  for (auto [w, hgt] : {std::pair{854, 480}, std::pair{1200, 540}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    // The reset comes first, as it also sets the default back to no adverts and would undo the
    // choice on the next line.
    platform_test::freshRun();
    platform::setDefaultAdverts(platform::DefaultAdverts::Simulated);
    game::Harness run(DesktopAdverts::drawn(w, hgt));
    run.setLevel(1, 2);
    run.load("ThemeRestaurent");
    run.step(5);
    requestInterstitialAdvert();  // the manager comes and loads its first advert
    ASSERT_TRUE(run.stepUntil(platform_test::interstitialLoaded, 20));
    // The first request had nothing loaded to show; this one puts the advert up.
    requestInterstitialAdvert();
    run.step(3);
    platform::HouseAdvert* ad = platform::HouseAdvertPresenter::onScreen();
    ASSERT_NE(ad, nullptr);
    // Turns an object's collider box into a rectangle in screen pixels. The advert and the HUD
    // have cameras of their own, so only screen pixels can be compared. Min and max are taken
    // because the projected corners may come in either order.
    auto screenBox = [](engine::GameObject* g, engine::Camera* cam, engine::Vec2& lo, engine::Vec2& hi) {
      engine::Vec3 a, b;
      g->getComponent<engine::BoxCollider>()->worldBounds(a, b);
      engine::Vec3 p = cam->worldToScreenPoint(a), q = cam->worldToScreenPoint(b);
      lo = {std::min(p.x, q.x), std::min(p.y, q.y)};
      hi = {std::max(p.x, q.x), std::max(p.y, q.y)};
    };
    engine::Vec2 closeLo, closeHi;
    screenBox(run.find("Close"), ad->uiCamera.get(), closeLo, closeHi);
    engine::Camera* hudCamera = run.find("UI Camera")->getComponent<engine::Camera>();
    int checked = 0;
    for (engine::GameObject* g : run.engine().activeScene()->objects()) {
      if (!g->activeInHierarchy() || !g->getComponent<engine::Button>() || g->layer() != "UI") continue;
      engine::Vec2 lo, hi;
      screenBox(g, hudCamera, lo, hi);
      // Two rectangles are apart when there is a gap on at least one axis. Touching edges count as
      // apart: a button ending at x 40 is clear of a Close that starts at 40.
      bool apart = hi.x <= closeLo.x || lo.x >= closeHi.x || hi.y <= closeLo.y || lo.y >= closeHi.y;
      EXPECT_TRUE(apart) << g->name();
      ++checked;
    }
    // Without this the loop could pass by finding no button at all.
    EXPECT_GT(checked, 0);
    run.clickButton("Close");
    run.step(3);
    EXPECT_EQ(platform::HouseAdvertPresenter::onScreen(), nullptr);
  }
  // No fixture tears this test down, so the simulated default is cleared by hand for the tests
  // that follow.
  platform_test::freshRun();
}

}  // namespace
