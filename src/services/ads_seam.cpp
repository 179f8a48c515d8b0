#include "services/ads_seam.h"

#include <utility>

namespace {
std::function<void()>& interstitialHook() {
  static std::function<void()> hook;
  return hook;
}
std::function<void()>& rewardedHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void requestInterstitialAdvert() {
  if (interstitialHook()) interstitialHook()();
}

void showRewardedAdvert() {
  if (rewardedHook()) rewardedHook()();
}

void setInterstitialHook(std::function<void()> hook) { interstitialHook() = std::move(hook); }

void setRewardedHook(std::function<void()> hook) { rewardedHook() = std::move(hook); }
