#pragma once
// The advertising SDK seam: a first network serving app-open, interstitial and rewarded adverts,
// and a second network whose interstitial is the fallback. Backends: the simulated networks of
// the desktop, which show the house advert (simulated_ads.h, house_advert.h), a scriptable test
// backend (test_ads.h); a phone backend plugs in here too.
// Every callback is delivered on the main thread, at a later frame than the call that caused it.

#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class ScreenOrientation { LandscapeLeft };

struct AdRequest {};  // the default request: no keywords, no extras

struct AdValue {
  std::string currencyCode;
  long long valueMicros = 0;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// A loaded app-open advert.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  std::function<void()> onAdFullScreenContentClosed;  // dismissed
  std::function<void(const std::string& error)> onAdFullScreenContentFailed;
  std::function<void()> onAdFullScreenContentOpened;  // presented
  std::function<void()> onAdImpressionRecorded;
  std::function<void(const AdValue&)> onAdPaid;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

// A first-network interstitial: created for a unit id, then loaded.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const std::string& error)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual bool isLoading() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const Reward&)> onUserEarnedReward;
  std::function<void()> onAdClosed;
  std::function<void(const std::string& error)> onAdFailedToLoad;
  std::function<void(const std::string& error)> onAdFailedToShow;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual bool isLoading() const = 0;
  virtual bool loadFailed() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

using AppOpenLoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void initialize(std::function<void()> onInitialized) = 0;
  // Completes with the advert, or with none and an error message.
  virtual void loadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                             AppOpenLoadCallback done) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

// The second network: one interstitial per unit id, events shared by all of them.
class FallbackAdNetwork {
 public:
  virtual ~FallbackAdNetwork() = default;
  struct InterstitialEvents {
    std::function<void(const std::string& unitId)> onLoaded;
    std::function<void(const std::string& unitId, const std::string& error)> onLoadFailed;
    std::function<void(const std::string& unitId)> onDisplayed;
    std::function<void(const std::string& unitId)> onClicked;
    std::function<void(const std::string& unitId)> onHidden;
    std::function<void(const std::string& unitId, const std::string& error)> onDisplayFailed;
  };
  InterstitialEvents interstitialEvents;
  std::function<void()> onSdkInitialized;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void initializeSdk() = 0;
  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady(const std::string& unitId) const = 0;
  virtual void showInterstitial(const std::string& unitId) = 0;
};

// What the game gets when no backend was installed. The desktop has no advert network: with
// None (the default) nothing loads and nothing shows. Simulated (`--adverts simulated`) gives
// the simulated networks: the house advert when the engine draws (a window or a screenshot),
// and adverts that close by themselves at once when it runs headless, so scripted runs are never
// blocked by one.
enum class DefaultAdverts { None, Simulated };
void setDefaultAdverts(DefaultAdverts d);
DefaultAdverts defaultAdverts();

// The backends in use: the installed ones, else the defaults above, one set per engine.
AdNetwork& adNetwork();
FallbackAdNetwork& fallbackAdNetwork();
void installAdNetworks(std::shared_ptr<AdNetwork> primary, std::shared_ptr<FallbackAdNetwork> fallback);
void resetAdNetworks();  // back to the defaults

}  // namespace platform
