#pragma once
// The scriptable advert presenter: records the advert on screen and ends it when told to (or by
// itself, a frame later, when set to). With SimulatedAds it is the test advertising backend.

#include <memory>
#include <vector>

#include "platform/simulated_ads.h"

namespace platform {

class ScriptedAdPresenter : public AdPresenter, public std::enable_shared_from_this<ScriptedAdPresenter> {
 public:
  enum class AutoFinish { None, WatchToEnd, CloseEarly };
  explicit ScriptedAdPresenter(AutoFinish a = AutoFinish::None) : autoFinish(a) {}
  AutoFinish autoFinish;

  void present(std::shared_ptr<AdShow> show) override;
  // Ends the advert on screen: a rewarded one pays only when watched to its end.
  bool finish(bool watchedToEnd);
  bool showing() const { return current_ != nullptr; }
  AdKind showingKind() const { return current_ ? current_->kind : AdKind::Interstitial; }
  const std::vector<AdKind>& presented() const { return presented_; }

 private:
  std::shared_ptr<AdShow> current_;
  std::vector<AdKind> presented_;
};

// Simulated networks over a scripted presenter, installed as the game's backends.
struct TestAds {
  std::shared_ptr<ScriptedAdPresenter> presenter;
  std::shared_ptr<SimulatedAds> ads;
  AdScript& script() { return ads->script(); }
};
TestAds installTestAds(ScriptedAdPresenter::AutoFinish autoFinish = ScriptedAdPresenter::AutoFinish::None);

}  // namespace platform
