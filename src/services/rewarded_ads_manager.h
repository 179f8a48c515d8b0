#pragma once
// The rewarded video of the results panel: watched to its end it pays 20 coins into "gameCoin".
// One live instance across scene loads.

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "platform/advertising.h"

class RewardedAdsManager : public engine::Component {
 public:
  static engine::Ref<RewardedAdsManager> _Rewarded_Ads_Manager;
  static constexpr int kRewardCoins = 20;

  std::shared_ptr<platform::RewardedAd> rewardedAd;
  std::string rewardedAdId;
  bool _testMode = true;                // kept for the account's dashboard; not read
  bool _enablePerPlacementMode = true;  // likewise

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowRewardedVideo();
  void LoadRewardedVideo();
  void reward_user_code();

  static void reflect(engine::TypeBuilder<RewardedAdsManager>& t) {
    t.field("_testMode", &RewardedAdsManager::_testMode)
        .field("_enablePerPlacementMode", &RewardedAdsManager::_enablePerPlacementMode)
        .method("ShowRewardedVideo", &RewardedAdsManager::ShowRewardedVideo)
        .method("LoadRewardedVideo", &RewardedAdsManager::LoadRewardedVideo)
        .method("reward_user_code", &RewardedAdsManager::reward_user_code);
  }

 private:
  bool duplicate_ = false;
};
