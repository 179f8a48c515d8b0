#include "economy/purchase_page_controller.h"

#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "frontend/screen_helpers.h"
#include "levelplay/saved_keys.h"

void PurchasePageController::awake() { buttonSoundObject = frontend::findButtonSoundObject(); }

void PurchasePageController::start() {
  if (notice) notice->setActive(false);
  if (coinText) coinText->text = frontend::formatBalance(engine::Prefs::getFloat(keys::gameCoin));
}

void PurchasePageController::OnPackClicked() {
  frontend::playButtonSound(buttonSoundObject.get());
  if (!notice) return;
  notice->setActive(true);
  notice->transform().setLocalScale({0, 0, 0});
  engine::Tween::scaleTo(notice.get(), {1, 1, 1}, 0.35f, engine::TweenOptions::with(0, engine::Ease::OutBack));
  cancelInvoke();
  invoke("HideNotice", 2.0f);
}

void PurchasePageController::HideNotice() {
  if (notice) notice->setActive(false);
}

void PurchasePageController::OnCrossClicked() {
  frontend::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("UpgradeScene");
}
