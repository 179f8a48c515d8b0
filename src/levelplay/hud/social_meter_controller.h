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

  // Moves the meter by `_value` per cent (started by GameUIController::SetSocialMeterValue).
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
  void Move(int _value, bool animate);
  int pendingMove_ = 0;
  bool movePending_ = false;   // UpdateSlider is still in its opening wait
  bool prizePending_ = false;  // a completed meter whose coins are not paid yet
};
