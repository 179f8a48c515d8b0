/*
 * Sells furnishing models on the interior screen. Each of the three buy buttons passes its holder
 * object and a fixed price to buyNext, which pays, advances the model and gives feedback, or shows
 * a short notice on refusal. The labels show the Globals mirrors but are rewritten only at start
 * and after a purchase attempt, so code that changes a balance here must call RefreshScorePanel.
 */
#include "economy/kitchen_interior_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "economy/furnishing_controller.h"
#include "economy/kitchen_equipment_upgrade_controller.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"
#include "services/tap_screen.h"

// The mirrors are loaded here because start writes them into the labels.
void KitchenInteriorController::awake() { economy::loadBalances(); }

void KitchenInteriorController::start() {
  if (notice) notice->setActive(false);
  RefreshScorePanel();
}

void KitchenInteriorController::update() {
  if (screens::takeBackKey()) economy::goBack(closeScene);
}

void KitchenInteriorController::RefreshScorePanel() {
  if (coinText) coinText->text = screens::formatBalance(Globals::_totalGameCoin);
  if (gemsText) gemsText->text = screens::formatBalance(Globals::_totalGameGems);
}

// Despite its name this takes the coins too: true means the price has already been paid, so
// calling it as a mere test would charge the player.
bool KitchenInteriorController::CheckForEnoughMoney(int price) {
  // The saved balance, not the copy taken when the screen opened: coins earned or spent
  // elsewhere since then count.
  if (!core::Wallet::pay(static_cast<float>(price))) return false;
  RefreshScorePanel();
  return true;
}

void KitchenInteriorController::buyNext(engine::GameObject* holder, float price) {
  auto* furnishing = holder ? holder->getComponent<FurnishingController>() : nullptr;
  // Leaves before any payment, so a holder without a furnishing costs nothing.
  if (!furnishing) return;
  // Declared outside the block so that the batch closes before the sound and animation run.
  bool paid = false;
  {
    engine::PrefsBatch batch;  // the coins and the new model are saved together
    paid = CheckForEnoughMoney(static_cast<int>(price));
    if (paid) furnishing->ShowNextModel();
  }
  if (paid) {
    tapscreen::playOn(gameObject(), buySfx);
    screens::popIn(holder, 0.8f, 0.4f);
    return;
  }
  // The refused payment still refreshed the mirrors from the save, so the labels can now show the
  // balance that was too small.
  RefreshScorePanel();
  tapscreen::playOn(gameObject(), refuseSfx);
  if (!notice) return;
  screens::popIn(notice.get());
  // Drops the hide still pending from an earlier refusal. With refusals at 0 s and 1 s the notice
  // stays until 2.6 s; otherwise the first timer would hide it at 1.6 s.
  cancelInvoke();
  // Found by its text, which must match the name registered in reflect.
  invoke("HideNotice", 1.6f);
}

void KitchenInteriorController::OnTvIsClicked() { buyNext(objectTv.get(), kTvPrice); }
void KitchenInteriorController::OnChairIsClicked() { buyNext(objectChair.get(), kChairPrice); }
void KitchenInteriorController::OnSpeakerIsClicked() { buyNext(objectSpeaker.get(), kSpeakerPrice); }

void KitchenInteriorController::HideNotice() {
  if (notice) notice->setActive(false);
}

void KitchenInteriorController::OnPlayClicked() { economy::openLevelList(); }

void KitchenInteriorController::OnKitchenClicked() { engine::SceneManager::loadScene("KitchenEquipmentUpgrade"); }

void KitchenInteriorController::OnCloseClicked() {
  screens::playButtonSound(screens::findButtonSoundObject());
  if (!closeScene.empty()) engine::SceneManager::loadScene(closeScene);
}
