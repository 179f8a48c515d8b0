#pragma once
// Interstitial adverts: the first network's, with the second network as the fallback when the
// first one fails to load. One live instance across scene loads.

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "platform/advertising.h"

class InterstitialAdsManager_NEW : public engine::Component {
 public:
  static engine::Ref<InterstitialAdsManager_NEW> _Interstitial_Ads_Manager;

  std::shared_ptr<platform::InterstitialAd> interstitial;
  std::string primaryInterstitialAdId;
  std::string fallbackInterstitialAdId;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void showInterstitial();
  void RequestPrimaryInterstitial();
  void RequestFallbackInterstitial();
  void LoadInterstitial();

  static void reflect(engine::TypeBuilder<InterstitialAdsManager_NEW>& t) {
    t.method("showInterstitial", &InterstitialAdsManager_NEW::showInterstitial)
        .method("RequestPrimaryInterstitial", &InterstitialAdsManager_NEW::RequestPrimaryInterstitial)
        .method("RequestFallbackInterstitial", &InterstitialAdsManager_NEW::RequestFallbackInterstitial)
        .method("LoadInterstitial", &InterstitialAdsManager_NEW::LoadInterstitial);
  }

 private:
  bool duplicate_ = false;
};
