#pragma once
// The desktop advert: a full-screen card for the game itself, drawn on the UI layer above
// everything, with a countdown and a close button. While it shows, the game behind it stands
// still and takes no taps (modal_layer.h). A rewarded advert pays only once its countdown has
// run out; the others close by themselves when it does.

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "platform/simulated_ads.h"

namespace platform {

class HouseAdvert : public engine::Component {
 public:
  engine::Ref<engine::Label> countdownLabel;
  engine::Ref<engine::Label> badgeLabel;
  engine::Ref<engine::Label> taglineLabel;
  engine::Ref<engine::Label> ctaLabel;
  engine::Ref<engine::Camera> uiCamera;     // draws the advert and takes every tap
  engine::Ref<engine::Camera> worldCamera;  // sees nothing: world taps reach no station
  float interstitialSeconds = 5;
  float rewardedSeconds = 5;

  // Starts showing `show`; the advert calls its callbacks as it goes.
  void begin(std::shared_ptr<AdShow> show);
  void Close();  // the close button
  bool rewardEarned() const { return earned_; }
  float secondsLeft() const { return left_; }
  AdKind kind() const { return show_ ? show_->kind : AdKind::Interstitial; }

  void update() override;
  void onDestroy() override;

  static void reflect(engine::TypeBuilder<HouseAdvert>& t) {
    t.field("countdownLabel", &HouseAdvert::countdownLabel)
        .field("badgeLabel", &HouseAdvert::badgeLabel)
        .field("taglineLabel", &HouseAdvert::taglineLabel)
        .field("ctaLabel", &HouseAdvert::ctaLabel)
        .field("uiCamera", &HouseAdvert::uiCamera)
        .field("worldCamera", &HouseAdvert::worldCamera)
        .field("interstitialSeconds", &HouseAdvert::interstitialSeconds, engine::notNegative("seconds"))
        .field("rewardedSeconds", &HouseAdvert::rewardedSeconds, engine::notNegative("seconds"))
        .method("Close", &HouseAdvert::Close);
  }

 private:
  void showCountdown();
  void finish();
  std::shared_ptr<AdShow> show_;
  float left_ = 0;
  float resumeScale_ = 1;
  bool earned_ = false;
  bool finished_ = false;
};

// Puts each advert on screen as a house advert (the prefab "services/HouseAdvert").
class HouseAdvertPresenter : public AdPresenter {
 public:
  void present(std::shared_ptr<AdShow> show) override;
  // The advert on screen in the running engine, if any.
  static HouseAdvert* onScreen();
};

}  // namespace platform
