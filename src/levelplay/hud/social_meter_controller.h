#pragma once
// The persistent 0-100 % social meter on the results panels: waste-free levels fill it, a full
// meter pays 100 coins and starts again.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

class SocialMeterController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> slider;  // x scale 0..1 shows the fill
  engine::Ref<engine::GameObject> star;    // flashes on completion
  engine::Ref<engine::Label> percentage;
  engine::Ref<engine::Label> status;

  // Moves the stored meter by `_value` per cent at once, completing it (and paying its prize)
  // when it reaches 100, so that the level end writes it with its other results. The bar shows
  // the move afterwards (UpdateSlider).
  void Settle(int _value);
  // Shows the settled move: after 0.5 s the bar runs from the old fill towards the new one, and a
  // completed meter flashes its star (started by GameUIController::SetSocialMeterValue).
  engine::Routine UpdateSlider(int _value);
  void SetSocialMeter();
  void OnSocialMeterComplete();
  void DeactivateStar();

  void awake() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<SocialMeterController>& t) {
    t.field("slider", &SocialMeterController::slider)
        .field("star", &SocialMeterController::star)
        .field("percentage", &SocialMeterController::percentage)
        .field("status", &SocialMeterController::status)
        .method("SetSocialMeter", &SocialMeterController::SetSocialMeter)
        .method("OnSocialMeterComplete", &SocialMeterController::OnSocialMeterComplete)
        .method("DeactivateStar", &SocialMeterController::DeactivateStar);
  }

 private:
  engine::Routine AnimateBar(double from, double to);
  bool settled_ = false;
  int from_ = 0;             // the stored fill before the move
  bool completed_ = false;   // the move completed a meter
  bool prizeShown_ = false;  // its coins have been counted up on the panel
  float coinsAfter_ = 0;     // the balance with the prize
};
