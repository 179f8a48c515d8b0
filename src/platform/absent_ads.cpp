/*
 * Stands in for both advert networks when there is none: initialization is reported as done, while
 * a load is answered with kNoAdvertNetwork from a posted callback, not from inside the call. The
 * two ad classes keep a loading flag from the load until that answer. The readiness checks are
 * constantly false and the shows are empty.
 */
#include "platform/absent_ads.h"

#include <utility>

#include "platform/events.h"

namespace platform {

const char* const kNoAdvertNetwork = "no advert network in this build";

namespace {

// Loads fail a few frames on, as a network that does not answer would.
constexpr int kFailAfterFrames = 2;

class AbsentInterstitial : public InterstitialAd {
 public:
  void load(const AdRequest&) override {
    loading_ = true;
    // The posted call holds only a weak reference, so it neither keeps the ad alive nor touches
    // `this` once destroy() or the destructor has released alive_; no failure is reported then.
    std::weak_ptr<bool> alive = alive_;
    post(
        [this, alive] {
          if (alive.expired()) return;
          loading_ = false;
          if (onAdFailedToLoad) onAdFailedToLoad(kNoAdvertNetwork);
        },
        kFailAfterFrames);
  }
  bool isLoaded() const override { return false; }
  bool isLoading() const override { return loading_; }
  void show() override {}
  void destroy() override { alive_.reset(); }

 private:
  // Only its ownership counts, its value is not read: resetting it cancels a pending load's
  // answer.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loading_ = false;
};

class AbsentRewarded : public RewardedAd {
 public:
  void load(const AdRequest&) override {
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    post(
        [this, alive] {
          if (alive.expired()) return;
          loading_ = false;
          // Set before the callback runs, so a handler that asks loadFailed() already gets true.
          failed_ = true;
          if (onAdFailedToLoad) onAdFailedToLoad(kNoAdvertNetwork);
        },
        kFailAfterFrames);
  }
  bool isLoaded() const override { return false; }
  bool isLoading() const override { return loading_; }
  bool loadFailed() const override { return failed_; }
  void show() override {}
  void destroy() override { alive_.reset(); }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loading_ = false, failed_ = false;
};

class AbsentNetwork : public AdNetwork {
 public:
  void initialize(std::function<void()> onInitialized) override {
    if (onInitialized) post(std::move(onInitialized));
  }
  void loadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, AppOpenLoadCallback done) override {
    // The failure arrives as a null ad plus the message. `done` is called without a test, so the
    // caller has to pass one.
    post([done = std::move(done)] { done(nullptr, kNoAdvertNetwork); }, kFailAfterFrames);
  }
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_shared<AbsentInterstitial>();
  }
  std::shared_ptr<RewardedAd> createRewarded(const std::string&) override { return std::make_shared<AbsentRewarded>(); }
};

class AbsentFallback : public FallbackAdNetwork {
 public:
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initializeSdk() override {
    if (onSdkInitialized) post(onSdkInitialized);
  }
  void loadInterstitial(const std::string& unitId) override {
    post(
        [this, unitId] {
          // The handler is looked up when the failure is due, so one set after loadInterstitial
          // still hears of it.
          if (interstitialEvents.onLoadFailed) interstitialEvents.onLoadFailed(unitId, kNoAdvertNetwork);
        },
        kFailAfterFrames);
  }
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitial(const std::string&) override {}
};

}  // namespace

std::shared_ptr<AdNetwork> makeAbsentAdNetwork() { return std::make_shared<AbsentNetwork>(); }
std::shared_ptr<FallbackAdNetwork> makeAbsentFallbackNetwork() { return std::make_shared<AbsentFallback>(); }

}  // namespace platform
