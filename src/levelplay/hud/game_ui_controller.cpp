#include "levelplay/hud/game_ui_controller.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "levelplay/hud/social_meter_controller.h"
#include "levelplay/main_game_controller.h"
#include "services/ads_seam.h"
#include "services/button_sound_controller.h"

namespace {

const engine::Color kRewardGreen{0.18f, 0.62f, 0.2f, 1};
const engine::Color kPenaltyRed{0.86f, 0.16f, 0.12f, 1};
const engine::Color kNothingGrey{0.55f, 0.5f, 0.46f, 1};

void setText(const engine::Ref<engine::Label>& l, const std::string& text) {
  if (l) l->text = text;
}

std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

// A plain decimal, as the score panel shows money: "52", "52.5", "52.25".
std::string plain(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

void GameUIController::awake() {
  buttonSoundObject = engine::findObject("ButtonSoundObject");
  engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage));
}

void GameUIController::onEnable() {
  if (BlackShadow) BlackShadow->setActive(true);
  setText(panelName, engine::Loc::get(panelId == 1 ? "UI.Awesome" : "UI.DontGiveUp"));
  setText(fbInviteText, engine::Loc::get("Facebook.Invite"));
  setText(fbShareText, engine::Loc::get("Facebook.Share"));
  setText(shopText, engine::Loc::get("UI.Shop"));
  setText(watchVideoText, engine::Loc::get("UI.WatchVideo"));
  engine::Tween::moveTo(&gameObject(), {0, -0.1f, 0}, 0.5f, engine::TweenOptions::with(0, engine::Ease::OutBounce));
  if (pausebutton) pausebutton->setActive(false);
  if (scorepanel) scorepanel->setActive(false);
  if (coptrighttxt) coptrighttxt->setActive(false);
}

void GameUIController::onDisable() {
  if (BlackShadow) BlackShadow->setActive(false);
  if (pausebutton) pausebutton->setActive(true);
  if (scorepanel) scorepanel->setActive(true);
  if (coptrighttxt) coptrighttxt->setActive(true);
  counting_ = false;  // a hidden panel's routines are stopped
}

void GameUIController::start() {
  // The level's own count-up, started by SetText when the panel opened, is the one to watch.
  if (!counting_) StartTextAnim(engine::Prefs::getFloat(keys::gameCoin), 20);
}

void GameUIController::update() {
  if (watchvideobool && totalCoinLable) {
    totalCoinLable->text = whole(std::floor(engine::Prefs::getFloat(keys::gameCoin)));
  }
}

void GameUIController::SetText(float /*totalCoin*/, float levelCoin) {
  double amount = 0;
  if (MainGameController::ingredientsUnused <= 0) {
    if (rewardPenalty) rewardPenalty->color = kRewardGreen;
    if (rewardPenaltyText) rewardPenaltyText->color = kRewardGreen;
    setText(rewardPenalty, engine::Loc::get("GameScene.Reward"));
    amount = engine::Random::range(0.2f, 0.5f) * levelCoin;
    core::Wallet::addCoins(static_cast<float>(amount));
  } else {
    if (rewardPenalty) rewardPenalty->color = kPenaltyRed;
    if (rewardPenaltyText) rewardPenaltyText->color = kPenaltyRed;
    setText(rewardPenalty, engine::Loc::get("GameScene.Penalty"));
    amount = MainGameController::ingredientsUnused * engine::Random::range(3, 5);
    core::Wallet::addCoins(-static_cast<float>(amount));
  }
  float coins = core::Wallet::coins();
  setText(rewardPenaltyText, whole(std::floor(amount)));
  // A reward that rounds down to nothing (a level that earned nothing) is not shown as a gain.
  if (std::floor(amount) == 0) {
    if (rewardPenalty) rewardPenalty->color = kNothingGrey;
    if (rewardPenaltyText) rewardPenaltyText->color = kNothingGrey;
  }
  setText(targetLable, "/ " + whole(std::ceil(MainGameController::requiredBalance)));
  setText(level, engine::Loc::get("GameScene.LevelCoin"));
  setText(total, engine::Loc::get("GameScene.TotalCoin"));
  setText(leveCoinLable, plain(levelCoin));
  StartTextAnim(coins, levelCoin);
}

void GameUIController::ShowRushBest(float best, bool isNew) {
  if (engine::GameObject* stars = gameObject().findChild("Stars")) stars->setActive(false);
  engine::GameObject* row = gameObject().findChild("Body/RushBest");
  auto* label = row ? row->getComponent<engine::Label>() : nullptr;
  if (!label) return;
  row->setActive(true);
  std::string amount = whole(std::floor(best));
  label->text =
      isNew ? engine::Loc::get("Rush.NewBest") + "  " + amount : engine::Loc::get("Rush.Best") + "  " + amount;
}

void GameUIController::SetSocialMeterValue(int Value) {
  if (!socialMeter) return;
  auto* meter = socialMeter->getComponent<SocialMeterController>();
  if (meter) meter->startRoutine(meter->UpdateSlider(Value));
}

void GameUIController::StartTextAnim(float tCoint, float lCoin) {
  if (countUp_) stopRoutine(countUp_);
  countUp_ = startRoutine(TextAnim(tCoint, lCoin));
}

engine::Routine GameUIController::TextAnim(float tCoint, float lCoin) {
  counting_ = true;
  double t = tCoint, l = lCoin;
  setText(totalCoinLable, whole(std::ceil(t - l)));
  co_await engine::seconds(1);
  for (int k = 1; k <= 40; ++k) {
    co_await engine::seconds(0.1);
    // The last step shows exactly the balance, free of rounding drift in the sum.
    double shown = k == 40 ? t : (t - l) + l / 40 * k;
    setText(totalCoinLable, whole(std::floor(shown)));
  }
  counting_ = false;
}

void GameUIController::PlayButtonSound() { ButtonSoundController::playButtonSoundOn(buttonSoundObject.get()); }

void GameUIController::OnHomeButtonClicked() {
  PlayButtonSound();
  engine::SceneManager::loadScene("MainScene");
  requestInterstitialAdvert();
}

void GameUIController::OnReplayButtonClicked() {
  PlayButtonSound();
  engine::SceneManager::loadScene(engine::SceneManager::activeSceneName());
  requestInterstitialAdvert();
}

void GameUIController::OnNextButtonClicked() {
  PlayButtonSound();
  if (Globals::currentLavel < Globals::maxAllowedLevel) {
    Globals::currentLavel += 1;
    engine::SceneManager::loadScene(engine::SceneManager::activeSceneName());
  } else {
    engine::SceneManager::loadScene("SelectTheme");
  }
  requestInterstitialAdvert();
}

void GameUIController::OnWatchVideoClicked() {
  PlayButtonSound();
  showRewardedAdvert();
  watchvideobool = true;
}

void GameUIController::OnShopButtonClicked() {
  Globals::prevSceneName = engine::SceneManager::activeSceneName();
  PlayButtonSound();
  engine::SceneManager::loadScene("UpgradeScene");
}

void GameUIController::OnFbLikeClicked() { PlayButtonSound(); }

void GameUIController::OnFbShareClicked() { PlayButtonSound(); }
