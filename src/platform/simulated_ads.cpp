/*
 * Plays both advertising networks inside the process. A load is counted and its outcome fixed at
 * once by scheduleLoad, then reported through post; a show is counted by countShow, then wrapped
 * in an AdShow whose callbacks the presenter calls as the advert runs. One AdScript and one
 * AdPresenter are shared by both networks and the adverts they create. Those callbacks hold their
 * advert or network weakly, so one that is gone falls silent.
 */
#include "platform/simulated_ads.h"

#include <map>

#include "platform/events.h"

namespace platform {

const char* adKindName(AdKind k) {
  switch (k) {
    case AdKind::AppOpen:
      return "app-open";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::FallbackInterstitial:
      return "fallback interstitial";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

namespace {

// Used is set by a show, even one scripted to fail, so an advert has to be loaded again before it
// can be shown again.
enum class LoadState { Idle, Loading, Loaded, Failed, Used };

// Decides a load now and reports it `loadFrames` later.
void scheduleLoad(AdScript& script, AdKind kind, std::function<void(bool ok)> done) {
  ++script.loads[static_cast<size_t>(kind)];
  bool ok = true;
  // With a count of 1, the first load fails and lowers it to 0, and the second succeeds. Editing
  // the script later does not change a load already under way.
  if (script.failLoad(kind) > 0) {
    --script.failLoad(kind);
    ok = false;
  }
  post([done = std::move(done), ok] { done(ok); }, script.loadFrames);
}

// Asks the presenter to show; false when the script makes this show fail.
bool countShow(AdScript& script, AdKind kind) {
  // Only counts and decides; nothing is presented here. Callers hand the show to the presenter
  // themselves once this returns true.
  ++script.shows[static_cast<size_t>(kind)];
  if (script.failShow(kind) > 0) {
    --script.failShow(kind);
    return false;
  }
  return true;
}

// Calls a callback only if one is set, so listeners may leave out the events they don't need. The
// function is taken by reference, so its owner must stay alive during the call; callers ensure
// this by holding a locked shared_ptr.
template <class F, class... A>
void fire(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// Interstitial and rewarded adverts load alike: one load at a time, the result on a later frame,
// nothing for an advert destroyed meanwhile.
template <class Ad>
void simulateLoad(Ad& ad, AdScript& script, AdKind kind) {
  // A repeated call during a load returns before scheduleLoad, so it is neither counted nor uses
  // up a scripted failure. From Loaded, Failed or Used a fresh load starts, and isLoaded() is
  // false until it ends.
  if (ad.destroyed_ || ad.state_ == LoadState::Loading) return;
  ad.state_ = LoadState::Loading;
  // Held weakly so that a pending load does not keep the advert alive. shared_from_this needs a
  // shared owner, which the networks' make_shared calls provide.
  std::weak_ptr<Ad> self = ad.shared_from_this();
  scheduleLoad(script, kind, [self](bool ok) {
    auto a = self.lock();
    if (!a || a->destroyed_) return;
    // Set before the callback runs, so a listener that asks isLoaded() or calls show() from
    // onAdLoaded sees the new state.
    a->state_ = ok ? LoadState::Loaded : LoadState::Failed;
    if (ok) {
      fire(a->onAdLoaded);
    } else {
      fire(a->onAdFailedToLoad, std::string("No fill."));
    }
  });
}

// An app-open advert comes into being already loaded and can be shown once: used_ is set on the
// first show and never cleared, and later shows do nothing.
class SimAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
 public:
  SimAppOpenAd(std::shared_ptr<AdScript> s, std::shared_ptr<AdPresenter> p)
      : script_(std::move(s)), presenter_(std::move(p)) {}
  void show() override {
    if (destroyed_ || used_) return;
    used_ = true;
    std::weak_ptr<SimAppOpenAd> self = shared_from_this();
    if (!countShow(*script_, AdKind::AppOpen)) {
      // The failure goes through post, so the caller of show() does not get the callback while
      // still inside that call.
      post([self] {
        if (auto a = self.lock(); a && !a->destroyed_)
          fire(a->onAdFullScreenContentFailed, std::string("the advert could not be presented"));
      });
      return;
    }
    auto show = std::make_shared<AdShow>();
    show->kind = AdKind::AppOpen;
    show->opened = [self] {
      // The lock keeps the advert alive through its callbacks, even if a listener drops the last
      // other reference to it.
      if (auto a = self.lock(); a && !a->destroyed_) {
        fire(a->onAdFullScreenContentOpened);
        fire(a->onAdImpressionRecorded);
        // The paid event is reported with a value of 0, right after the opening and the
        // impression.
        fire(a->onAdPaid, AdValue{"USD", 0});
      }
    };
    show->closed = [self] {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdFullScreenContentClosed);
    };
    show->failed = [self](const std::string& e) {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdFullScreenContentFailed, e);
    };
    presenter_->present(show);
  }
  // Only raises a flag. Callbacks already handed out test it and stay silent, while an advert on
  // screen remains with the presenter until that ends it.
  void destroy() override { destroyed_ = true; }

 private:
  std::shared_ptr<AdScript> script_;
  std::shared_ptr<AdPresenter> presenter_;
  bool destroyed_ = false, used_ = false;
};

// An interstitial that can be loaded again after use. Refused shows and shows scripted to fail
// produce no callback; a caller can only notice through isLoaded(), which is false after either.
class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(std::shared_ptr<AdScript> s, std::shared_ptr<AdPresenter> p)
      : script_(std::move(s)), presenter_(std::move(p)) {}
  void load(const AdRequest&) override { simulateLoad(*this, *script_, AdKind::Interstitial); }
  bool isLoaded() const override { return state_ == LoadState::Loaded; }
  bool isLoading() const override { return state_ == LoadState::Loading; }
  void show() override {
    // Like the SDK: showing an interstitial that is not ready does nothing.
    if (destroyed_ || state_ != LoadState::Loaded) return;
    // Spent before the presenter is asked, so a second show() needs another load first.
    state_ = LoadState::Used;
    if (!countShow(*script_, AdKind::Interstitial)) return;
    std::weak_ptr<SimInterstitial> self = shared_from_this();
    auto show = std::make_shared<AdShow>();
    show->kind = AdKind::Interstitial;
    show->opened = [self] {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdOpening);
    };
    show->closed = [self] {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdClosed);
    };
    // The presenter's error stops here; the empty function just gives it something to call.
    show->failed = [](const std::string&) {};
    presenter_->present(show);
  }
  void destroy() override { destroyed_ = true; }

 private:
  // simulateLoad reads and writes the private state_ and destroyed_ directly.
  template <class Ad>
  friend void simulateLoad(Ad& ad, AdScript& script, AdKind kind);
  std::shared_ptr<AdScript> script_;
  std::shared_ptr<AdPresenter> presenter_;
  LoadState state_ = LoadState::Idle;
  bool destroyed_ = false;
};

// Shares its loading with SimInterstitial, but reports a show that cannot happen through
// onAdFailedToShow, unless the advert was destroyed.
class SimRewarded : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  SimRewarded(std::shared_ptr<AdScript> s, std::shared_ptr<AdPresenter> p)
      : script_(std::move(s)), presenter_(std::move(p)) {}
  void load(const AdRequest&) override { simulateLoad(*this, *script_, AdKind::Rewarded); }
  bool isLoaded() const override { return state_ == LoadState::Loaded; }
  bool isLoading() const override { return state_ == LoadState::Loading; }
  bool loadFailed() const override { return state_ == LoadState::Failed; }
  void show() override {
    if (destroyed_) return;
    std::weak_ptr<SimRewarded> self = shared_from_this();
    auto failLater = [self](const std::string& why) {
      post([self, why] {
        if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdFailedToShow, why);
      });
    };
    if (state_ != LoadState::Loaded) {
      // Used means an earlier show spent the advert; Idle, Loading and Failed all count as not
      // ready.
      failLater(state_ == LoadState::Used ? "the advert was already shown" : "the advert is not ready");
      return;
    }
    state_ = LoadState::Used;
    if (!countShow(*script_, AdKind::Rewarded)) {
      failLater("the advert could not be presented");
      return;
    }
    auto show = std::make_shared<AdShow>();
    show->kind = AdKind::Rewarded;
    show->opened = [] {};
    // The presenter calls this before closed, so the reward of 20 coins is known when onAdClosed
    // arrives. An advert closed early skips it.
    show->earned = [self] {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onUserEarnedReward, Reward{"coins", 20});
    };
    show->closed = [self] {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdClosed);
    };
    show->failed = [self](const std::string& e) {
      if (auto a = self.lock(); a && !a->destroyed_) fire(a->onAdFailedToShow, e);
    };
    presenter_->present(show);
  }
  void destroy() override { destroyed_ = true; }

 private:
  template <class Ad>
  friend void simulateLoad(Ad& ad, AdScript& script, AdKind kind);
  std::shared_ptr<AdScript> script_;
  std::shared_ptr<AdPresenter> presenter_;
  LoadState state_ = LoadState::Idle;
  bool destroyed_ = false;
};

class SimPrimary : public AdNetwork {
 public:
  SimPrimary(std::shared_ptr<AdScript> s, std::shared_ptr<AdPresenter> p)
      : script_(std::move(s)), presenter_(std::move(p)) {}
  void initialize(std::function<void()> onInitialized) override {
    auto s = script_;
    // Captures the script rather than this, so initialization completes even if the network object
    // is gone by then.
    post([s, onInitialized = std::move(onInitialized)] {
      s->primaryInitialized = true;
      fire(onInitialized);
    });
  }
  // No advert object exists until the load succeeds; failure passes a null advert and a reason.
  // The script and presenter are copied into the callback because the new advert needs both.
  void loadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, AppOpenLoadCallback done) override {
    auto s = script_;
    auto p = presenter_;
    scheduleLoad(*script_, AdKind::AppOpen, [s, p, done = std::move(done)](bool ok) {
      if (!done) return;
      if (ok) {
        done(std::make_shared<SimAppOpenAd>(s, p), "");
      } else {
        done(nullptr, "No fill.");
      }
    });
  }
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_shared<SimInterstitial>(script_, presenter_);
  }
  std::shared_ptr<RewardedAd> createRewarded(const std::string&) override {
    return std::make_shared<SimRewarded>(script_, presenter_);
  }

 private:
  std::shared_ptr<AdScript> script_;
  std::shared_ptr<AdPresenter> presenter_;
};

// Here adverts are not objects: each is known by its unit id, with its progress in state_, and
// events go to the network's shared handlers with that id.
class SimFallback : public FallbackAdNetwork, public std::enable_shared_from_this<SimFallback> {
 public:
  SimFallback(std::shared_ptr<AdScript> s, std::shared_ptr<AdPresenter> p)
      : script_(std::move(s)), presenter_(std::move(p)) {}
  void setSdkKey(const std::string& key) override { script_->fallbackSdkKey = key; }
  void setUserId(const std::string& id) override { script_->fallbackUserId = id; }
  void initializeSdk() override {
    std::weak_ptr<SimFallback> self = shared_from_this();
    post([self] {
      if (auto f = self.lock()) {
        f->script_->fallbackInitialized = true;
        fire(f->onSdkInitialized);
      }
    });
  }
  void loadInterstitial(const std::string& unitId) override {
    // An id seen for the first time gets an Idle entry here. Units load independently: one that is
    // Loading does not hold back another.
    LoadState& st = state_[unitId];
    if (st == LoadState::Loading) return;
    st = LoadState::Loading;
    std::weak_ptr<SimFallback> self = shared_from_this();
    scheduleLoad(*script_, AdKind::FallbackInterstitial, [self, unitId](bool ok) {
      auto f = self.lock();
      if (!f) return;
      f->state_[unitId] = ok ? LoadState::Loaded : LoadState::Failed;
      if (ok) {
        fire(f->interstitialEvents.onLoaded, unitId);
      } else {
        fire(f->interstitialEvents.onLoadFailed, unitId, std::string("No fill."));
      }
    });
  }
  bool isInterstitialReady(const std::string& unitId) const override {
    // Uses find, since operator[] would add an entry and is not available in a const method. An
    // unknown id is simply not ready.
    auto it = state_.find(unitId);
    return it != state_.end() && it->second == LoadState::Loaded;
  }
  void showInterstitial(const std::string& unitId) override {
    std::weak_ptr<SimFallback> self = shared_from_this();
    auto failLater = [self, unitId](const std::string& why) {
      // The unit id is copied into the posted callback, because the caller's string may be gone
      // when it runs.
      post([self, unitId, why] {
        if (auto f = self.lock()) fire(f->interstitialEvents.onDisplayFailed, unitId, why);
      });
    };
    if (!isInterstitialReady(unitId)) {
      failLater("the advert is not ready");
      return;
    }
    state_[unitId] = LoadState::Used;
    if (!countShow(*script_, AdKind::FallbackInterstitial)) {
      failLater("the advert could not be displayed");
      return;
    }
    auto show = std::make_shared<AdShow>();
    show->kind = AdKind::FallbackInterstitial;
    show->opened = [self, unitId] {
      if (auto f = self.lock()) fire(f->interstitialEvents.onDisplayed, unitId);
    };
    show->closed = [self, unitId] {
      if (auto f = self.lock()) fire(f->interstitialEvents.onHidden, unitId);
    };
    show->failed = [self, unitId](const std::string& e) {
      if (auto f = self.lock()) fire(f->interstitialEvents.onDisplayFailed, unitId, e);
    };
    presenter_->present(show);
  }

 private:
  std::shared_ptr<AdScript> script_;
  std::shared_ptr<AdPresenter> presenter_;
  std::map<std::string, LoadState> state_;
};

}  // namespace

// Members are initialized in declaration order, so script_ and presenter_ are ready before the
// networks take them. The parameter has been moved from by then, hence presenter_.
SimulatedAds::SimulatedAds(std::shared_ptr<AdPresenter> presenter)
    : script_(std::make_shared<AdScript>()),
      presenter_(std::move(presenter)),
      primary_(std::make_shared<SimPrimary>(script_, presenter_)),
      fallback_(std::make_shared<SimFallback>(script_, presenter_)) {}

void SimulatedAds::install() { installAdNetworks(primary_, fallback_); }

}  // namespace platform
