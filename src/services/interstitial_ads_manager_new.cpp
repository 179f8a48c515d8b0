/*
 * Keeps an interstitial ready from one of two ad networks. start sets up both and requests a
 * first-network advert; a failed load passes the request to the second network. Closing an advert
 * requests the next from the network that showed it, so showInterstitial normally finds one
 * waiting. The live instance owns the current first-network advert and replaces it on each
 * request.
 */
#include "services/interstitial_ads_manager_new.h"

#include "engine/scene.h"
#include "services/level_load.h"
#include "services/settings.h"

engine::Ref<InterstitialAdsManager_NEW> InterstitialAdsManager_NEW::_Interstitial_Ads_Manager;

void InterstitialAdsManager_NEW::awake() {
  if (_Interstitial_Ads_Manager && _Interstitial_Ads_Manager.get() != this) {
    duplicate_ = true;
    engine::destroy(&gameObject());
    return;
  }
  _Interstitial_Ads_Manager = this;
  engine::SceneManager::dontDestroyOnLoad(&gameObject());
  fallbackInterstitialAdId = Settings::current().get("ads.fallback.interstitial");
}

void InterstitialAdsManager_NEW::start() {
  // A copy must not set up the networks a second time.
  if (duplicate_) return;
  const Settings& s = Settings::current();
  primaryInterstitialAdId = s.get("ads.primary.interstitial");
  platform::adNetwork().initialize([] {});
  platform::FallbackAdNetwork& second = platform::fallbackAdNetwork();
  second.onSdkInitialized = [] {};
  // The key and user id are set before initializeSdk, which starts the second network with them.
  second.setSdkKey(s.get("ads.fallback.sdkKey"));
  second.setUserId("USER_ID");
  second.initializeSdk();
  RequestPrimaryInterstitial();
}

void InterstitialAdsManager_NEW::onDestroy() {
  if (duplicate_) return;
  if (interstitial) interstitial->destroy();
  interstitial.reset();
}

void InterstitialAdsManager_NEW::RequestPrimaryInterstitial() {
  // The old advert is released first, since the pointer is about to be replaced.
  if (interstitial) interstitial->destroy();
  interstitial = platform::adNetwork().createInterstitial(primaryInterstitialAdId);
  // The callbacks can outlive this component, so they hold a Ref and test it before use instead of
  // capturing this.
  engine::Ref<InterstitialAdsManager_NEW> self(this);
  interstitial->onAdFailedToLoad = [self](const std::string&) {
    if (self) self->RequestFallbackInterstitial();
  };
  interstitial->onAdClosed = [self] {
    // Cleared so that coming back from this advert does not lead straight into an app-open advert.
    LevelLoad::appInBackground = false;
    if (self) self->RequestPrimaryInterstitial();
  };
  interstitial->onAdLoaded = [] {};
  interstitial->onAdOpening = [] {};
  // Loading comes last, so the handlers are in place before any result can arrive.
  interstitial->load(platform::AdRequest{});
}

void InterstitialAdsManager_NEW::RequestFallbackInterstitial() {
  // Assigned, not added: however often the first network fails, each event has one handler.
  auto& ev = platform::fallbackAdNetwork().interstitialEvents;
  engine::Ref<InterstitialAdsManager_NEW> self(this);
  ev.onHidden = [self](const std::string&) {
    LevelLoad::appInBackground = false;
    if (self) self->LoadInterstitial();
  };
  ev.onDisplayFailed = [self](const std::string&, const std::string&) {
    // An advert that could not be displayed is replaced by loading another.
    if (self) self->LoadInterstitial();
  };
  ev.onLoaded = [](const std::string&) {};
  ev.onLoadFailed = [](const std::string&, const std::string&) {};
  ev.onDisplayed = [](const std::string&) {};
  ev.onClicked = [](const std::string&) {};
  LoadInterstitial();
}

void InterstitialAdsManager_NEW::LoadInterstitial() {
  platform::fallbackAdNetwork().loadInterstitial(fallbackInterstitialAdId);
}

void InterstitialAdsManager_NEW::showInterstitial() {
  // Readiness is tested first, so a first-network advert that failed to load gives way to the
  // second network's instead of showing nothing.
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  platform::FallbackAdNetwork& second = platform::fallbackAdNetwork();
  if (second.isInterstitialReady(fallbackInterstitialAdId)) {
    second.showInterstitial(fallbackInterstitialAdId);
    return;
  }
  // Neither network has an advert ready, so nothing is shown this time. A request still under way
  // is left to finish, because a new one would destroy it.
  if (!interstitial || !interstitial->isLoading()) RequestPrimaryInterstitial();
}
