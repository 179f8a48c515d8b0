/*
 * Keeps one rewarded video loaded and pays coins when the network reports the reward. The first
 * instance survives scene loads, and its start reads the unit id before loading. Closing a video
 * loads the next one; after a failed load, the next show request does that instead.
 */
#include "services/rewarded_ads_manager.h"

#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/settings.h"

engine::Ref<RewardedAdsManager> RewardedAdsManager::_Rewarded_Ads_Manager;

void RewardedAdsManager::awake() {
  if (_Rewarded_Ads_Manager && _Rewarded_Ads_Manager.get() != this) {
    // The flag makes start and onDestroy return early on a copy, so it neither loads an advert nor
    // cleans one up.
    duplicate_ = true;
    engine::destroy(&gameObject());
    return;
  }
  _Rewarded_Ads_Manager = this;
  engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

void RewardedAdsManager::start() {
  if (duplicate_) return;
  rewardedAdId = Settings::current().get("ads.primary.rewarded");
  LoadRewardedVideo();
}

void RewardedAdsManager::onDestroy() {
  if (duplicate_) return;
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd.reset();
}

void RewardedAdsManager::LoadRewardedVideo() {
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd = platform::adNetwork().createRewarded(rewardedAdId);
  // The callbacks hold a Ref and test it before use, since the network may call back after this
  // component is gone.
  engine::Ref<RewardedAdsManager> self(this);
  rewardedAd->onUserEarnedReward = [self](const platform::Reward&) {
    if (self) self->reward_user_code();
  };
  rewardedAd->onAdClosed = [self] {
    if (self) self->LoadRewardedVideo();
  };
  rewardedAd->onAdLoaded = [] {};
  rewardedAd->onAdFailedToLoad = [](const std::string&) {};
  rewardedAd->onAdFailedToShow = [](const std::string&) {};
  // Loading comes last, once the handlers are in place to receive its outcome.
  rewardedAd->load(platform::AdRequest{});
}

void RewardedAdsManager::ShowRewardedVideo() {
  if (!rewardedAd) return;
  // A video that failed to load is never replaced by a close; ask for a new one so that a
  // later tap can show it.
  if (rewardedAd->loadFailed()) {
    LoadRewardedVideo();
    return;
  }
  rewardedAd->show();
}

void RewardedAdsManager::reward_user_code() { core::Wallet::addCoins(static_cast<float>(kRewardCoins)); }
