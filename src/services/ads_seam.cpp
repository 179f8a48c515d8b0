#include "services/ads_seam.h"

#include <cstdio>
#include <utility>

#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "platform/events.h"
#include "services/app_open_ad_manager.h"
#include "services/interstitial_ads_manager_new.h"
#include "services/level_load.h"
#include "services/rewarded_ads_manager.h"

namespace {
std::function<void()>& interstitialHook() {
  static std::function<void()> hook;
  return hook;
}
std::function<void()>& rewardedHook() {
  static std::function<void()> hook;
  return hook;
}

// A scene started directly (a level from the command line) has no managers of its own: bring
// them from their templates, as the main menu would have.
template <class M>
M* liveManager(const engine::Ref<M>& live, const char* prefab) {
  if (M* m = live.get()) return m;
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  try {
    engine::GameObject* g = engine::instantiate(e->loader().prefab(prefab));
    return g->getComponent<M>();
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s\n", ex.what());
    return nullptr;
  }
}
}  // namespace

void requestInterstitialAdvert() {
  if (interstitialHook()) {
    interstitialHook()();
    return;
  }
  if (auto* m = liveManager(InterstitialAdsManager_NEW::_Interstitial_Ads_Manager, "services/InterstitialAdsManager")) {
    m->showInterstitial();
  }
}

bool rewardedAdvertReady() {
  if (rewardedHook()) return true;
  auto* m = liveManager(RewardedAdsManager::_Rewarded_Ads_Manager, "services/RewardedAdsManager");
  return m && m->rewardedAd && m->rewardedAd->isLoaded();
}

void showRewardedAdvert() {
  if (rewardedHook()) {
    rewardedHook()();
    return;
  }
  if (auto* m = liveManager(RewardedAdsManager::_Rewarded_Ads_Manager, "services/RewardedAdsManager")) {
    m->ShowRewardedVideo();
  }
}

void loadAppOpenAdvert() {
  // The interstitial and rewarded managers start loading as soon as the menu has them.
  liveManager(InterstitialAdsManager_NEW::_Interstitial_Ads_Manager, "services/InterstitialAdsManager");
  liveManager(RewardedAdsManager::_Rewarded_Ads_Manager, "services/RewardedAdsManager");
  AppOpenAdManager::Instance().LoadAd();
}

void appReturnedToForeground() {
  // The main menu and every Openscript hear the same return; it is decided once, or a second
  // listener would show the advert the first one had just let pass.
  if (!platform::firstThisFrame("foreground")) return;
  if (LevelLoad::appInBackground) {
    AppOpenAdManager::Instance().ShowAdIfAvailable();
  } else {
    LevelLoad::appInBackground = true;
  }
}

void setInterstitialHook(std::function<void()> hook) { interstitialHook() = std::move(hook); }

void setRewardedHook(std::function<void()> hook) { rewardedHook() = std::move(hook); }
