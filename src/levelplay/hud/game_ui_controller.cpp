/*
 * Drives the results panel that closes a level, from its opening to the button that leaves it.
 * Opening hides the playing HUD, fills in the captions and lays out the coin rows, and hiding
 * brings that HUD back. SetText settles the reward or penalty in the wallet first and then starts
 * the count-up, so the total already includes it. A later meter prize or video payment reveals its
 * own row, and the rows are laid out again each time. Meanwhile update watches the back key, the
 * readiness of an advert and the stored balance, which is how a video's payment is noticed.
 */
#include "levelplay/hud/game_ui_controller.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/globals.h"
#include "core/level_flags.h"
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
#include "services/screen_helpers.h"

namespace {

const engine::Color kRewardGreen{0.18f, 0.62f, 0.2f, 1};
const engine::Color kPenaltyRed{0.86f, 0.16f, 0.12f, 1};
const engine::Color kNothingGrey{0.55f, 0.5f, 0.46f, 1};

void setText(const engine::Ref<engine::Label>& l, const std::string& text) {
  if (l) l->text = text;
}

// The cast drops the fraction towards zero, so callers pick the rounding first with floor or ceil.
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

// A plain decimal, as the score panel shows money: "52", "52.5", "52.25".
std::string plain(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  // Two decimals are printed every time, so the trimming stops at the point and cannot eat the
  // zeros of a whole number: "100.00" becomes "100." and then "100", while "52.50" becomes "52.5".
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0", which would read
  // oddly as money.
  return s == "-0" ? "0" : s;
}

// Null when the row is unset, has no such child, or the child carries no label; callers test the
// result, so a panel may leave out any of these.
engine::Label* labelIn(const engine::Ref<engine::GameObject>& row, const char* child) {
  engine::GameObject* g = row ? row->findChild(child) : nullptr;
  return g ? g->getComponent<engine::Label>() : nullptr;
}

}  // namespace

// The places set in the scene are read here, before layOutRows and showSideButtons move anything;
// read later, they could be places already shifted.
void GameUIController::awake() {
  buttonSoundObject = engine::findObject("ButtonSoundObject");
  engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage));
  if (shopButton) {
    sideTopY_ = watchVideoButton ? watchVideoButton->transform().localPosition().y : 0;
    // Without a video button there is no upper place to move to, so showSideButtons then leaves
    // the shop button where it stands.
    sideTopKnown_ = watchVideoButton != nullptr;
    shopY_ = shopButton->transform().localPosition().y;
  }
  if (!coinRows.empty() && coinRows[0]) rowTopY_ = coinRows[0]->transform().localPosition().y;
}

void GameUIController::onEnable() {
  if (BlackShadow) BlackShadow->setActive(true);
  // For a win this header is provisional: OnStarsShown replaces it once the rating is known.
  setText(panelName, engine::Loc::get(panelId == 1 ? "UI.Awesome" : "UI.DontGiveUp"));
  setText(fbInviteText, engine::Loc::get("Facebook.Invite"));
  setText(fbShareText, engine::Loc::get("Facebook.Share"));
  setText(shopText, engine::Loc::get("UI.Shop"));
  setText(watchVideoText, engine::Loc::get("UI.WatchVideo"));
  engine::Tween::moveTo(&gameObject(), {0, -0.1f, 0}, 0.5f, engine::TweenOptions::with(0, engine::Ease::OutBounce));
  if (pausebutton) pausebutton->setActive(false);
  if (scorepanel) scorepanel->setActive(false);
  if (coptrighttxt) coptrighttxt->setActive(false);
  if (auto* l = labelIn(meterBonusRow, "Caption")) l->text = engine::Loc::get("Results.MeterBonus");
  if (auto* l = labelIn(videoBonusRow, "Caption")) l->text = engine::Loc::get("Results.VideoBonus");
  layOutRows();
  showSideButtons();
}

// Mirrors onEnable. Clearing counting_ matters because a count-up stopped halfway never reaches
// the line that resets it.
void GameUIController::onDisable() {
  if (BlackShadow) BlackShadow->setActive(false);
  if (pausebutton) pausebutton->setActive(true);
  if (scorepanel) scorepanel->setActive(true);
  if (coptrighttxt) coptrighttxt->setActive(true);
  counting_ = false;  // a hidden panel's routines are stopped
}

// The fallback replays the last 20 coins up to the stored balance: with 500 stored it runs from
// 480 to 500.
void GameUIController::start() {
  // The level's own count-up, started by SetText when the panel opened, is the one to watch.
  if (!counting_) StartTextAnim(engine::Prefs::getFloat(keys::gameCoin), 20);
}

void GameUIController::layOutRows() {
  int k = 0;
  for (auto& row : coinRows) {
    if (!row || !row->activeSelf()) continue;
    engine::Vec3 p = row->transform().localPosition();
    // The counter moves on only for rows that are showing. With the second of three hidden, the
    // third sits one rowStep (0.105 by default) under the first, leaving no gap.
    p.y = rowTopY_ - rowStep * static_cast<float>(k++);
    row->transform().setLocalPosition(p);
  }
}

// The video button only while there is a video to watch (never without an advert network); the
// shop button then takes its place.
void GameUIController::showSideButtons() {
  // Asked again on every update, since an advert can become ready or run out while the panel is
  // open; the comparisons below keep unchanged frames from writing anything.
  bool video = rewardedAdvertReady();
  if (watchVideoButton && watchVideoButton->activeSelf() != video) watchVideoButton->setActive(video);
  if (shopButton && sideTopKnown_) {
    engine::Vec3 p = shopButton->transform().localPosition();
    float y = video ? shopY_ : sideTopY_;
    if (p.y != y) {
      p.y = y;
      shopButton->transform().setLocalPosition(p);
    }
  }
}

// The texts come from the level's results alone, while `stars` only chooses which marks are lit.
// That lets SetText call this with 0 before the rating and OnStarsShown call it again with the
// real one.
void GameUIController::explainStars(int stars) {
  bool won = MainGameController::totalMoneyMade >= MainGameController::requiredBalance;
  bool tutorial = won && core::isTutorial();
  bool allServed = MainGameController::allCustomer == MainGameController::satisfiedCustomers;
  int waste = MainGameController::ingredientsUnused;
  std::string texts[3];
  texts[0] = won ? engine::Loc::get("Results.StarTarget")
                 : screens::localizedFormat("Results.StarTargetMissed",
                                            {whole(std::floor(MainGameController::totalMoneyMade)),
                                             whole(std::ceil(MainGameController::requiredBalance))});
  if (tutorial) {
    texts[1] = engine::Loc::get("Results.StarTutorial");
  } else if (allServed) {
    texts[1] = engine::Loc::get("Results.StarAllServed");
  } else {
    texts[1] = screens::localizedFormat(
        "Results.StarSomeServed",
        {std::to_string(MainGameController::satisfiedCustomers), std::to_string(MainGameController::allCustomer)});
  }
  // Waste is reported first, even if customers were missed too. With no waste, the third line
  // depends on whether everyone was served.
  if (waste > 0) {
    texts[2] = screens::localizedFormat("Results.StarWasted", std::to_string(waste));
  } else {
    texts[2] = engine::Loc::get(allServed ? "Results.StarNoWaste" : "Results.StarNeedsAll");
  }
  for (size_t i = 0; i < starReasons.size() && i < 3; ++i) {
    engine::GameObject* row = starReasons[i].get();
    if (!row) continue;
    row->setActive(!(tutorial && i == 2));  // a tutorial's stars are all its own: one line says so
    if (auto* l = labelIn(starReasons[i], "Text")) l->text = texts[i];
    engine::GameObject* mark = row->findChild("Mark");
    auto* r = mark ? mark->getComponent<engine::SpriteRenderer>() : nullptr;
    // Row i lights when i is below the rating: 2 stars light rows 0 and 1. An unset picture leaves
    // the mark as it was.
    const engine::Sprite& look = static_cast<int>(i) < stars ? starOn : starOff;
    if (r && look) r->sprite = look;
  }
}

void GameUIController::OnStarsShown(int stars) {
  if (panelId == 1) {
    const char* key = stars >= 3 ? "UI.Awesome" : stars == 2 ? "UI.WellDone" : "UI.LevelPassed";
    setText(panelName, engine::Loc::get(key));
  }
  explainStars(stars);
}

// `balance` already contains `coins`, so a balance of 530 with a prize of 30 counts from 500 to
// 530. The row must be active before the layout, which skips hidden ones.
void GameUIController::OnMeterPrize(float balance, float coins) {
  if (meterBonusRow) {
    meterBonusRow->setActive(true);
    if (auto* l = labelIn(meterBonusRow, "Amount")) l->text = "+" + whole(coins);
    layOutRows();
  }
  StartTextAnim(balance, coins);
}

void GameUIController::update() {
  // Back the way the player came: to the level map the level was chosen on.
  if (screens::takeBackKey()) {
    PlayButtonSound();
    std::string map = screens::levelMapScene(Globals::currentTheme);
    engine::SceneManager::loadScene(map.empty() ? "MainScene" : map);
    return;
  }
  showSideButtons();
  // After a video has been asked for, the total follows the stored balance, so the payment shows
  // whenever it arrives.
  if (watchvideobool && totalCoinLable) {
    totalCoinLable->text = whole(std::floor(engine::Prefs::getFloat(keys::gameCoin)));
  }
  // The video paid: its row says so.
  float paid = watchvideobool ? engine::Prefs::getFloat(keys::gameCoin) - coinsBeforeVideo_ : 0;
  // Waiting for a whole coin avoids showing "+0", and the row's own active state makes this happen
  // once.
  if (videoBonusRow && paid >= 1 && !videoBonusRow->activeSelf()) {
    videoBonusRow->setActive(true);
    if (auto* l = labelIn(videoBonusRow, "Amount")) l->text = "+" + whole(std::floor(paid));
    layOutRows();
  }
}

// Not a plain setter: each call draws a random amount and changes the wallet, so call it once per
// result.
void GameUIController::SetText(float /*totalCoin*/, float levelCoin) {
  double amount = 0;
  if (MainGameController::ingredientsUnused <= 0) {
    if (rewardPenalty) rewardPenalty->color = kRewardGreen;
    if (rewardPenaltyText) rewardPenaltyText->color = kRewardGreen;
    setText(rewardPenalty, engine::Loc::get("GameScene.Reward"));
    // Between a fifth and a half of the level's coins: 100 earned gives 20 to 50 more.
    amount = engine::Random::range(0.2f, 0.5f) * levelCoin;
    core::Wallet::addCoins(static_cast<float>(amount));
  } else {
    if (rewardPenalty) rewardPenalty->color = kPenaltyRed;
    if (rewardPenaltyText) rewardPenaltyText->color = kPenaltyRed;
    setText(rewardPenalty, engine::Loc::get("GameScene.Penalty"));
    // One draw prices all the waste: 4 unused ingredients at 3 each cost 12. The amount stays
    // positive here and is negated for the wallet; caption and colour tell the player it is a
    // loss.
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
  explainStars(0);  // the facts now; the stars, once rated, light their reasons
  StartTextAnim(coins, levelCoin);
}

// Call after SetText, which would otherwise write the target line again.
void GameUIController::ShowRushBest(float best, bool isNew) {
  if (engine::GameObject* stars = gameObject().findChild("Stars")) stars->setActive(false);
  if (engine::GameObject* reasons = gameObject().findChild("Reasons")) reasons->setActive(false);
  setText(targetLable, "");  // a shift has no target: its best stands in the stars' place
  engine::GameObject* row = gameObject().findChild("Body/RushBest");
  auto* label = row ? row->getComponent<engine::Label>() : nullptr;
  if (!label) return;
  row->setActive(true);
  std::string amount = whole(std::floor(best));
  label->text =
      isNew ? engine::Loc::get("Rush.NewBest") + "  " + amount : engine::Loc::get("Rush.Best") + "  " + amount;
}

void GameUIController::SetSocialMeterValue(int Value) {
  // Zero counts as a fall and gets the "down" text.
  setText(meterHelp, engine::Loc::get(Value > 0 ? "Results.MeterUp" : "Results.MeterDown"));
  if (!socialMeter) return;
  auto* meter = socialMeter->getComponent<SocialMeterController>();
  if (meter) meter->startRoutine(meter->UpdateSlider(Value));
}

void GameUIController::StartTextAnim(float tCoint, float lCoin) {
  if (countUp_) stopRoutine(countUp_);
  countUp_ = startRoutine(TextAnim(tCoint, lCoin));
}

// Lasts about five seconds: one second on the starting figure, then 40 steps of a tenth. Counting
// 20 coins up to 500 adds half a coin per step, so the floored label changes on every second one.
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

// The same scene serves the next level, which it takes from currentLavel, so the number must be
// raised before the reload. After the last allowed level the player goes to choose a theme
// instead.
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
  // The baseline is taken before the advert is shown, so a payment made during that call still
  // counts, and only on the first click, so later clicks do not reset what has been paid.
  if (!watchvideobool) coinsBeforeVideo_ = engine::Prefs::getFloat(keys::gameCoin);
  showRewardedAdvert();
  watchvideobool = true;
}

void GameUIController::OnShopButtonClicked() {
  // The scene's name is saved before the load is requested, while this scene is still the active
  // one.
  Globals::prevSceneName = engine::SceneManager::activeSceneName();
  PlayButtonSound();
  engine::SceneManager::loadScene("UpgradeScene");
}

void GameUIController::OnFbLikeClicked() { PlayButtonSound(); }

void GameUIController::OnFbShareClicked() { PlayButtonSound(); }
