#include "levelplay/hud/social_meter_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "levelplay/hud/game_ui_controller.h"

namespace {
// Keeps 0.2 * 5 = 1.0000000000000002 from showing as 2 %.
constexpr double kEps = 1e-6;
// Coins for a completed meter.
constexpr float kPrize = 100;

std::string percentText(double v) { return std::to_string(static_cast<int>(std::clamp(v, 0.0, 100.0))) + "%"; }
}  // namespace

void SocialMeterController::awake() {
  if (star) star->setActive(false);
  SetSocialMeter();
}

void SocialMeterController::SetSocialMeter() {
  int v = engine::Prefs::getInt(keys::socialMeterValue);
  if (percentage) percentage->text = percentText(v);
  if (slider) slider->transform().setLocalScale({static_cast<float>(std::clamp(v / 100.0, 0.0, 1.0)), 1, 1});
  if (status) status->text = std::to_string(engine::Prefs::getInt(keys::socialMeterStatus));
}

engine::Routine SocialMeterController::UpdateSlider(int _value) {
  pendingMove_ = _value;
  movePending_ = true;
  co_await engine::seconds(0.5);
  if (!movePending_) co_return;
  movePending_ = false;
  Move(_value, true);
}

void SocialMeterController::Move(int _value, bool animate) {
  int v = engine::Prefs::getInt(keys::socialMeterValue);
  if (animate) startRoutine(AnimateBar(v / 100.0, (v + _value) / 100.0));
  engine::Prefs::setInt(keys::socialMeterValue, v + _value);
  int stored = engine::Prefs::getInt(keys::socialMeterValue);
  if (stored <= 0) {
    engine::Prefs::setInt(keys::socialMeterValue, 0);
  } else if (stored >= 100) {
    OnSocialMeterComplete();
  }
}

void SocialMeterController::onDisable() {
  // Leaving the results before the meter has moved or paid out (a quick tap on "next") must
  // not lose the level's credit or the prize: settle both at once, without the show.
  cancelInvoke();
  if (movePending_) {
    movePending_ = false;
    Move(pendingMove_, false);
  }
  if (prizePending_) {
    prizePending_ = false;
    engine::Prefs::setFloat(keys::gameCoin, engine::Prefs::getFloat(keys::gameCoin) + kPrize);
  }
}

engine::Routine SocialMeterController::AnimateBar(double from, double to) {
  double delta = to - from;
  double base = std::floor(100 * from + kEps);
  for (int i = 0; i < 100; ++i) {
    if (slider) {
      slider->transform().setLocalScale({static_cast<float>(std::clamp(from + delta * i / 100, 0.0, 1.0)), 1, 1});
    }
    co_await engine::seconds(0.01);
    if (percentage) percentage->text = percentText(std::ceil(delta * i + base - kEps));
  }
}

void SocialMeterController::OnSocialMeterComplete() {
  int done = engine::Prefs::getInt(keys::socialMeterStatus) + 1;
  engine::Prefs::setInt(keys::socialMeterStatus, done);
  if (status) status->text = std::to_string(done);
  if (star) star->setActive(true);
  engine::Prefs::setInt(keys::socialMeterValue, 0);
  prizePending_ = true;
  if (isActiveAndEnabled()) invoke("DeactivateStar", 1.2f);
}

void SocialMeterController::DeactivateStar() {
  if (star) star->setActive(false);
  if (!prizePending_) return;
  prizePending_ = false;
  float coins = engine::Prefs::getFloat(keys::gameCoin) + kPrize;
  engine::Prefs::setFloat(keys::gameCoin, coins);
  if (auto* panel = gameObject().getComponentInParent<GameUIController>()) panel->StartTextAnim(coins, kPrize);
}
