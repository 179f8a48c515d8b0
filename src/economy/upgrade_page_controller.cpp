/*
 * Sells customer patience one step at a time and draws the page from the saved step count.
 * update() runs SetCoin() every frame, which rereads the count and redraws the price, boxes and
 * marker, so a purchase itself refreshes only the balance and the row. Both ways out ask
 * returnScene() for a target, but only the back key has a fallback when there is none.
 */
#include "economy/upgrade_page_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "services/screen_helpers.h"

using engine::GameObject;
using engine::Prefs;

void UpgradePageController::awake() {
  buttonSoundObject = screens::findButtonSoundObject();
  screens::applySavedLanguage();
  if (customerText) customerText->text = engine::Loc::get("Shop.CustomerPatience");
  if (buyText) buyText->text = engine::Loc::get("Shop.Buy");
}

void UpgradePageController::start() {
  if (shortOfCoins) shortOfCoins->setActive(false);
  GameCoinUpdate();
  UpdatePosition();
}

void UpgradePageController::GameCoinUpdate() {
  if (coinText) coinText->text = screens::formatBalance(Prefs::getFloat(keys::gameCoin));
}

void UpgradePageController::SetCoin() {
  // Without a saved key _patience keeps its present value, 0 on a fresh page.
  if (Prefs::hasKey(keys::customerPatienceIndex)) _patience = Prefs::getInt(keys::customerPatienceIndex);
  // Once the count runs past coinList, the label keeps the last price it showed.
  if (_patience >= 0 && _patience < static_cast<int>(coinList.size()) && _price) {
    _price->text = screens::formatNumber(coinList[static_cast<size_t>(_patience)]);
  }
  for (size_t i = 0; i < boxList.size(); ++i) {
    if (!boxList[i]) continue;
    auto* r = boxList[i]->getComponent<engine::SpriteRenderer>();
    if (!r) continue;
    // With _patience at 2, boxes 0 and 1 count as bought and box 2 onwards get Frame.
    const engine::Sprite& s = static_cast<int>(i) < _patience ? ColorTexture : Frame;
    if (s) r->sprite = s;
  }
  if (GameObject* marker = nextMarker.get()) {
    bool forSale = _patience >= 0 && _patience < maxSlot && _patience < static_cast<int>(boxList.size()) &&
                   boxList[static_cast<size_t>(_patience)];
    // This runs every frame, so the marker is switched only when its state really changes.
    if (marker->activeSelf() != forSale) marker->setActive(forSale);
    if (forSale) marker->transform().setPosition(boxList[static_cast<size_t>(_patience)]->transform().position());
  }
}

void UpgradePageController::ShowShortOfCoins() {
  if (GameObject* chip = balanceChip.get()) {
    // A second tap restarts the shake from the chip's place, so shakes never add up.
    if (shake_) {
      engine::Tween::stop(shake_);
      chip->transform().setLocalPosition(chipRest_);
    }
    chipRest_ = chip->transform().localPosition();
    shake_ = engine::Tween::shakePosition(chip, {0.04f, 0, 0}, 0.45f);
  }
  if (GameObject* note = shortOfCoins.get()) {
    note->setActive(true);
    note->transform().setLocalScale({1, 1, 1});
    engine::Tween::scaleFrom(note, {0.6f, 0.6f, 1}, 0.3f, engine::TweenOptions::with(0, engine::Ease::OutBack));
    // A hide left over from an earlier tap would take the note away too soon.
    cancelInvoke();
    invoke("HideShortOfCoins", 1.8f);
  }
}

void UpgradePageController::HideShortOfCoins() {
  if (shortOfCoins) shortOfCoins->setActive(false);
}

void UpgradePageController::OnBuyButtonClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  float have = core::Wallet::coins();
  if (_patience < 0 || _patience >= maxSlot) return;
  if (_patience >= static_cast<int>(coinList.size())) return;  // no price for this step
  float price = coinList[static_cast<size_t>(_patience)];
  if (have < price) {
    ShowShortOfCoins();
    return;
  }
  // patienceList starts with the value for no steps, so it needs one entry more than the steps
  // sold. With four entries, a buy at _patience 3 stops here, before any coins are taken.
  if (_patience + 1 >= static_cast<int>(patienceList.size())) return;
  {
    engine::PrefsBatch batch;  // paid and bought together
    core::Wallet::pay(price);
    _patience += 1;
    Prefs::setInt(keys::customerPatienceIndex, _patience);
    // Indexed after the increment: the first purchase moves _patience from 0 to 1 and takes
    // patienceList[1].
    Globals::customerPatience = patienceList[static_cast<size_t>(_patience)];
    Prefs::setFloat(keys::customerPatience, Globals::customerPatience);
  }
  GameCoinUpdate();
  UpdatePosition();
}

// Up to two steps the row stays put and x is left untouched. Step 3 gives -0.9 and step 8 gives
// -2.4; from step 9 on it rests at -2.7.
bool UpgradePageController::rowTarget(int k, float& x) {
  if (k < 3) return false;
  x = k >= 9 ? -2.7f : -0.3f * static_cast<float>(k);
  return true;
}

void UpgradePageController::UpdatePosition() {
  float x = 0;
  if (!GrillHolder || !rowTarget(Prefs::getInt(keys::customerPatienceIndex), x)) return;
  // Starts from the present position so that only x changes; y and z keep their values.
  engine::Vec3 to = GrillHolder->transform().localPosition();
  to.x = x;
  engine::Tween::moveTo(GrillHolder.get(), to, 1.0f, engine::TweenOptions::with(0, engine::Ease::OutCubic));
}

void UpgradePageController::OnStoreClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("PurchaseScene");
}

std::string UpgradePageController::returnScene(const std::string& prev) {
  // Opened from a play scene, the page returns to that theme's level map, not to the level.
  if (prev == "MainScene") return prev;
  return screens::levelMapOfPlayScene(prev);
}

void UpgradePageController::update() {
  SetCoin();
  if (!screens::takeBackKey()) return;
  // As the close button; opened from elsewhere (the play dialog, the share bar), back the way
  // the player came.
  if (!returnScene(Globals::prevSceneName).empty()) {
    OnCrossClicked();
    return;
  }
  screens::playButtonSound(buttonSoundObject.get());
  std::string from = engine::SceneManager::previousSceneName();
  // With no earlier scene on record the back key still leads somewhere, to "MainScene".
  engine::SceneManager::loadScene(from.empty() ? "MainScene" : from);
}

void UpgradePageController::OnCrossClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  std::string to = returnScene(Globals::prevSceneName);
  // An empty target leaves the player on the page, with only the click heard.
  if (!to.empty()) engine::SceneManager::loadScene(to);
}
