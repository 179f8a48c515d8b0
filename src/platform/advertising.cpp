/*
 * Hands out the primary and the fallback advert network and decides what stands behind them. Both
 * accessors first go through ensure(), which leaves an installed pair alone and otherwise makes a
 * silent or a simulated one, again whenever the engine or the default setting has changed. A
 * returned reference is therefore best asked for anew, since the pair behind it can be replaced.
 */
#include "platform/advertising.h"

#include "engine/engine.h"
#include "platform/house_advert.h"
#include "platform/simulated_ads.h"
#include "platform/test_ads.h"

namespace platform {

namespace {

// No advert network: requests go nowhere, so nothing ever loads and nothing shows; no callback
// comes, as none would from a network that is not there.
class NoInterstitial : public InterstitialAd {
 public:
  void load(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  bool isLoading() const override { return false; }
  void show() override {}
  void destroy() override {}
};

class NoRewarded : public RewardedAd {
 public:
  void load(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  bool isLoading() const override { return false; }
  bool loadFailed() const override { return false; }
  void show() override {}
  void destroy() override {}
};

class NoNetwork : public AdNetwork {
 public:
  void initialize(std::function<void()>) override {}
  void loadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, AppOpenLoadCallback) override {}
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_shared<NoInterstitial>();
  }
  std::shared_ptr<RewardedAd> createRewarded(const std::string&) override { return std::make_shared<NoRewarded>(); }
};

class NoFallbackNetwork : public FallbackAdNetwork {
 public:
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initializeSdk() override {}
  void loadInterstitial(const std::string&) override {}
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitial(const std::string&) override {}
};

// Either `installed` is set and the pair came from outside, or ensure() made it and madeFor and
// madeSimulated record for what. `defaults` is filled only for a simulated pair.
struct Backends {
  std::shared_ptr<AdNetwork> primary;
  std::shared_ptr<FallbackAdNetwork> fallback;
  bool installed = false;
  const engine::Engine* madeFor = nullptr;
  bool madeSimulated = false;
  std::shared_ptr<SimulatedAds> defaults;
};

DefaultAdverts& defaultSetting() {
  static DefaultAdverts d = DefaultAdverts::None;
  return d;
}

Backends& backends() {
  static Backends b;
  return b;
}

// The default backends follow the running engine: one set per engine, so nothing of one run's
// adverts reaches the next.
void ensure() {
  Backends& b = backends();
  if (b.installed) return;
  const engine::Engine* e = engine::Engine::current();
  bool simulated = defaultSetting() == DefaultAdverts::Simulated;
  // The test of b.primary matters on the first call: with no engine and the setting None, the
  // empty record (null, false) would already match, and the accessors would dereference a null
  // pair.
  if (b.primary && b.madeFor == e && b.madeSimulated == simulated) return;
  b.madeFor = e;
  b.madeSimulated = simulated;
  if (!simulated) {
    b.defaults.reset();
    b.primary = std::make_shared<NoNetwork>();
    b.fallback = std::make_shared<NoFallbackNetwork>();
    return;
  }
  // A headless engine still draws when it renders offscreen; headless without offscreen, or no
  // engine at all, gets the scripted presenter.
  bool draws = e && (!e->config().headless || e->config().offscreen);
  std::shared_ptr<AdPresenter> presenter;
  if (draws) {
    presenter = std::make_shared<HouseAdvertPresenter>();
  } else {
    presenter = std::make_shared<ScriptedAdPresenter>(ScriptedAdPresenter::AutoFinish::WatchToEnd);
  }
  b.defaults = std::make_shared<SimulatedAds>(presenter);
  b.primary = b.defaults->primary();
  b.fallback = b.defaults->fallback();
}
}  // namespace

// Takes effect at the next accessor call, and not while an installed pair is in place.
void setDefaultAdverts(DefaultAdverts d) { defaultSetting() = d; }
DefaultAdverts defaultAdverts() { return defaultSetting(); }

AdNetwork& adNetwork() {
  ensure();
  return *backends().primary;
}

FallbackAdNetwork& fallbackAdNetwork() {
  ensure();
  return *backends().fallback;
}

// Both must be non-null, as the accessors dereference them unchecked. The pair outlives a change
// of engine and stays until resetAdNetworks().
void installAdNetworks(std::shared_ptr<AdNetwork> primary, std::shared_ptr<FallbackAdNetwork> fallback) {
  Backends& b = backends();
  b.primary = std::move(primary);
  b.fallback = std::move(fallback);
  b.installed = true;
  b.defaults.reset();
  b.madeFor = nullptr;
}

// The default setting is kept outside Backends and survives this; the next accessor call builds
// its pair afresh.
void resetAdNetworks() { backends() = Backends{}; }

}  // namespace platform
