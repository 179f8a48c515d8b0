#pragma once
// Advertising networks simulated inside the game, for the desktop and for tests. Loads complete
// a frame later (or fail, when scripted to); a shown advert is handed to a presenter that puts it
// on screen and reports how the player watched it.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/advertising.h"

namespace platform {

enum class AdKind { AppOpen = 0, Interstitial, Rewarded, FallbackInterstitial };
const char* adKindName(AdKind k);
constexpr size_t kAdKinds = 4;

// One advert on screen. The presenter calls `opened` once it shows, `earned` when a rewarded
// advert was watched to its end, then `closed`; or `failed` instead of all of them.
struct AdShow {
  AdKind kind = AdKind::Interstitial;
  std::function<void()> opened, earned, closed;
  std::function<void(const std::string& error)> failed;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void present(std::shared_ptr<AdShow> show) = 0;
};

// Scripted failures and a record of what the game asked for.
struct AdScript {
  std::array<int, kAdKinds> failLoads{};  // the next N loads of each kind fail
  std::array<int, kAdKinds> failShows{};  // the next N shows of each kind fail to present
  std::array<int, kAdKinds> loads{};      // loads started
  std::array<int, kAdKinds> shows{};      // shows asked for (presented or not)
  bool primaryInitialized = false, fallbackInitialized = false;
  std::string fallbackSdkKey, fallbackUserId;
  int loadFrames = 1;  // frames until a load completes
  int& failLoad(AdKind k) { return failLoads[static_cast<size_t>(k)]; }
  int& failShow(AdKind k) { return failShows[static_cast<size_t>(k)]; }
  int loadsOf(AdKind k) const { return loads[static_cast<size_t>(k)]; }
  int showsOf(AdKind k) const { return shows[static_cast<size_t>(k)]; }
};

// Both networks over one presenter and one script.
class SimulatedAds {
 public:
  explicit SimulatedAds(std::shared_ptr<AdPresenter> presenter);
  std::shared_ptr<AdNetwork> primary() const { return primary_; }
  std::shared_ptr<FallbackAdNetwork> fallback() const { return fallback_; }
  AdScript& script() { return *script_; }
  AdPresenter& presenter() { return *presenter_; }
  // Installs both networks as the game's backends.
  void install();

 private:
  std::shared_ptr<AdScript> script_;
  std::shared_ptr<AdPresenter> presenter_;
  std::shared_ptr<AdNetwork> primary_;
  std::shared_ptr<FallbackAdNetwork> fallback_;
};

}  // namespace platform
