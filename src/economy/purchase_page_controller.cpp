/*
 * Shows the saved balance, answers every pack tap with a note that pops up and hides itself, and
 * leaves for "UpgradeScene" on the close button or the back key.
 */
#include "economy/purchase_page_controller.h"

#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "services/screen_helpers.h"

void PurchasePageController::awake() { buttonSoundObject = screens::findButtonSoundObject(); }

void PurchasePageController::start() {
  if (notice) notice->setActive(false);
  if (coinText) coinText->text = screens::formatBalance(engine::Prefs::getFloat(keys::gameCoin));
}

void PurchasePageController::OnPackClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  if (!notice) return;
  notice->setActive(true);
  notice->transform().setLocalScale({0, 0, 0});
  engine::Tween::scaleTo(notice.get(), {1, 1, 1}, 0.35f, engine::TweenOptions::with(0, engine::Ease::OutBack));
  // Drops the hide still pending from an earlier tap, which would otherwise cut the new note's two
  // seconds short.
  cancelInvoke();
  invoke("HideNotice", 2.0f);
}

void PurchasePageController::HideNotice() {
  if (notice) notice->setActive(false);
}

void PurchasePageController::update() {
  if (screens::takeBackKey()) OnCrossClicked();
}

void PurchasePageController::OnCrossClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("UpgradeScene");
}
