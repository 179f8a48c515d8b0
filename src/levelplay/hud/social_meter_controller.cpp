/*
 * Keeps a percentage in the prefs and plays its changes on a bar. Settle writes the result and
 * pays at once, and UpdateSlider then only replays the move from the remembered from_, so an
 * animation cut short loses no coins. UpdateSlider expects the same _value that Settle was given.
 */
#include "levelplay/hud/social_meter_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/saved_keys.h"
#include "core/wallet.h"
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

void SocialMeterController::Settle(int _value) {
  // One move per component: UpdateSlider calls this again after an earlier Settle, and must not
  // add twice.
  if (settled_) return;
  settled_ = true;
  from_ = engine::Prefs::getInt(keys::socialMeterValue);
  engine::Prefs::setInt(keys::socialMeterValue, from_ + _value);
  int stored = engine::Prefs::getInt(keys::socialMeterValue);
  // 5 - 20 = -15 is stored as 0. 90 + 20 = 110 completes the meter and also stores 0: the 10 left
  // over are not carried on.
  if (stored <= 0) {
    engine::Prefs::setInt(keys::socialMeterValue, 0);
  } else if (stored >= 100) {
    engine::Prefs::setInt(keys::socialMeterStatus, engine::Prefs::getInt(keys::socialMeterStatus) + 1);
    engine::Prefs::setInt(keys::socialMeterValue, 0);
    core::Wallet::addCoins(kPrize);
    coinsAfter_ = core::Wallet::coins();
    completed_ = true;
  }
}

engine::Routine SocialMeterController::UpdateSlider(int _value) {
  Settle(_value);
  co_await engine::seconds(0.5);
  // Not awaited, so the star shows as the bar sets off.
  startRoutine(AnimateBar(from_ / 100.0, (from_ + _value) / 100.0));
  if (completed_) OnSocialMeterComplete();
}

void SocialMeterController::onDisable() { cancelInvoke(); }

engine::Routine SocialMeterController::AnimateBar(double from, double to) {
  double delta = to - from;
  // 29 / 100.0 * 100 comes out just under 29, and floor alone would give 28.
  double base = std::floor(100 * from + kEps);
  for (int i = 0; i < 100; ++i) {
    if (slider) {
      slider->transform().setLocalScale({static_cast<float>(std::clamp(from + delta * i / 100, 0.0, 1.0)), 1, 1});
    }
    co_await engine::seconds(0.01);
    // From 40 to 60 the last step, i = 99, gives 59.8, which ceil shows as 60%.
    if (percentage) percentage->text = percentText(std::ceil(delta * i + base - kEps));
  }
}

// What a completion shows; the store took it when the meter settled.
void SocialMeterController::OnSocialMeterComplete() {
  if (status) status->text = std::to_string(engine::Prefs::getInt(keys::socialMeterStatus));
  if (star) star->setActive(true);
  if (isActiveAndEnabled()) invoke("DeactivateStar", 1.2f);
}

void SocialMeterController::DeactivateStar() {
  if (star) star->setActive(false);
  // Reports the prize once, and only for a completed meter.
  if (!completed_ || prizeShown_) return;
  prizeShown_ = true;
  if (auto* panel = gameObject().getComponentInParent<GameUIController>()) panel->OnMeterPrize(coinsAfter_, kPrize);
}
