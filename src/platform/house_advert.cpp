#include "platform/house_advert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/events.h"
#include "platform/modal_layer.h"
#include "platform/saved_language.h"

namespace platform {

namespace {
constexpr const char* kPrefab = "services/HouseAdvert";

std::string fill(std::string text, const std::string& value) {
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}
}  // namespace

void HouseAdvert::begin(std::shared_ptr<AdShow> show) {
  show_ = std::move(show);
  left_ = show_->kind == AdKind::Rewarded ? rewardedSeconds : interstitialSeconds;
  // A scale that is already zero is remembered as 1, so ending the advert never leaves the game
  // frozen.
  resumeScale_ = engine::Time::timeScale() > 0 ? engine::Time::timeScale() : 1;
  engine::Time::setTimeScale(0);
  // The back key is the advert's, as on a phone, where a full-screen advert takes it.
  if (engine::Engine* e = engine::Engine::current()) e->input().captureKeys(true);
  useSavedLanguage();
  if (badgeLabel) badgeLabel->text = engine::Loc::get("Advert.Badge");
  if (taglineLabel) taglineLabel->text = engine::Loc::get("Advert.Tagline");
  if (ctaLabel) ctaLabel->text = engine::Loc::get("Advert.Play");
  bringModalCamerasToFront(uiCamera.get(), worldCamera.get());
  showCountdown();
}

void HouseAdvert::showCountdown() {
  if (!countdownLabel || !show_) return;
  // Rounding up keeps the label at 5 while 4.2 seconds are left, and it reads 0 only once the time
  // has run out.
  std::string secs = std::to_string(static_cast<int>(std::ceil(std::max(left_, 0.0f))));
  if (show_->kind == AdKind::Rewarded) {
    countdownLabel->text =
        earned_ ? engine::Loc::get("Advert.RewardEarned") : fill(engine::Loc::get("Advert.RewardIn"), secs);
  } else {
    countdownLabel->text = fill(engine::Loc::get("Advert.ClosesIn"), secs);
  }
}

void HouseAdvert::update() {
  if (!show_ || finished_) return;
  // A scene loaded behind the advert may set its own time scale; it resumes when the advert ends.
  if (engine::Time::timeScale() > 0) {
    resumeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
  }
  bringModalCamerasToFront(uiCamera.get(), worldCamera.get());
  // The back key closes the advert, as on a phone, and nothing else: the press is the advert's.
  if (engine::Engine* e = engine::Engine::current(); e && e->input().takeKeyDown("escape", true)) {
    Close();
    return;
  }
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0 && show_->kind == AdKind::Rewarded && !earned_) {
    earned_ = true;
    if (show_->earned) show_->earned();
  }
  showCountdown();
  if (left_ <= 0 && show_->kind != AdKind::Rewarded) Close();
}

// Closing a rewarded advert early is allowed: closed is still reported, but earned is not. A
// second call does nothing.
void HouseAdvert::Close() {
  if (finished_) return;
  finish();
  engine::destroy(&gameObject());
}

void HouseAdvert::finish() {
  // Tells onDestroy() that time and keys have already been given back, so it does not restore them
  // again.
  finished_ = true;
  if (engine::Engine* e = engine::Engine::current()) {
    engine::Time::setTimeScale(resumeScale_);
    e->input().captureKeys(false);
  }
  if (show_ && show_->closed) {
    // The posted event holds its own copy, since this component is destroyed before the callback
    // runs.
    auto closed = show_->closed;
    post(closed);
  }
}

void HouseAdvert::onDestroy() {
  // Torn down without a close (the app is going away): nothing to report, but the game must not
  // stay frozen.
  if (show_ && !finished_ && engine::Engine::current()) {
    engine::Time::setTimeScale(resumeScale_);
    engine::Engine::current()->input().captureKeys(false);
  }
  finished_ = true;
}

HouseAdvert* HouseAdvertPresenter::onScreen() {
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  for (engine::GameObject* g : e->persistentScene()->objects()) {
    if (g->destroyRequested()) continue;
    if (auto* a = g->getComponent<HouseAdvert>()) return a;
  }
  return nullptr;
}

void HouseAdvertPresenter::present(std::shared_ptr<AdShow> show) {
  engine::Engine* e = engine::Engine::current();
  std::string error;
  if (!e) error = "no screen to show it on";
  if (error.empty() && onScreen()) error = "another advert is on screen";
  engine::GameObject* g = nullptr;
  // Each step runs only if no earlier one set an error, so every failure leaves through the single
  // posted failed callback below.
  if (error.empty()) {
    try {
      g = engine::instantiate(e->loader().prefab(kPrefab));
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "%s\n", ex.what());
      error = "the house advert could not be built";
    }
  }
  HouseAdvert* advert = g ? g->getComponent<HouseAdvert>() : nullptr;
  if (g && !advert) {
    engine::destroy(g);
    error = "the house advert template has no HouseAdvert";
  }
  if (!error.empty()) {
    post([show, error] {
      if (show->failed) show->failed(error);
    });
    return;
  }
  // Shown right after a scene load was asked for: it must outlive that load.
  engine::SceneManager::dontDestroyOnLoad(g);
  advert->begin(show);
  post([show] {
    if (show->opened) show->opened();
  });
}

}  // namespace platform
