/*
 * Acts as the advert screen for tests: holds one show at a time, reports it opened through post,
 * and ends it by finish() or a timer.
 */
#include "platform/test_ads.h"

#include "platform/events.h"

namespace platform {

void ScriptedAdPresenter::present(std::shared_ptr<AdShow> show) {
  if (current_) {
    // One full-screen advert at a time, as on a phone.
    post([show] {
      if (show->failed) show->failed("another advert is on screen");
    });
    return;
  }
  current_ = show;
  presented_.push_back(show->kind);
  post([show] {
    if (show->opened) show->opened();
  });
  if (autoFinish != AutoFinish::None) {
    bool toEnd = autoFinish == AutoFinish::WatchToEnd;
    std::weak_ptr<AdShow> w = show;
    std::weak_ptr<ScriptedAdPresenter> self = shared_from_this();
    post(
        [self, w, toEnd] {
          // If finish() was called meanwhile, and perhaps another advert begun, the show no longer
          // matches current_ and is left alone.
          auto p = self.lock();
          if (auto s = w.lock(); p && s && s == p->current_) p->finish(toEnd);
        },
        2);
  }
}

bool ScriptedAdPresenter::finish(bool watchedToEnd) {
  if (!current_) return false;
  // Emptied before the callbacks run, so one of them can present the next advert without being
  // refused.
  auto show = std::move(current_);
  current_.reset();
  if (watchedToEnd && show->kind == AdKind::Rewarded && show->earned) show->earned();
  if (show->closed) show->closed();
  return true;
}

TestAds installTestAds(ScriptedAdPresenter::AutoFinish autoFinish) {
  TestAds t;
  t.presenter = std::make_shared<ScriptedAdPresenter>(autoFinish);
  t.ads = std::make_shared<SimulatedAds>(t.presenter);
  t.ads->install();
  return t;
}

}  // namespace platform
