/*
 * Runs the macaroni jar: it shows the cooker's first child at the start, hints once when stock
 * runs out, and links each portion to its jar.
 */
#include "stations/macroni_controller.h"

#include "engine/scene.h"
#include "stations/macroni_mover.h"
#include "stations/station_pattern.h"

void MacroniController::start() {
  if (engine::GameObject* cooker = engine::findObject("MaroniCooker"); cooker && cooker->childCount() > 0)
    cooker->child(0)->setActive(true);
  StockedDispenser::start();
}

void MacroniController::update() {
  // ShowBuyAlert sets the flag, so the hint does not return even after restocking.
  if (availableItemsCount <= 0 && !buyAlertShown) ShowBuyAlert();
  ManageClick();
}

void MacroniController::ShowBuyAlert() {
  buyAlertShown = true;
  stations::setCollider(&gameObject(), true);
  // Localised like every hint: the same words as an empty ingredient box.
  stations::showAlert(&gameObject(), stations::localized("GameScene.BuyAlert"));
}

void MacroniController::onTaken(engine::GameObject& portion) {
  // Through _source the portion can reach the jar it came from.
  if (auto* m = portion.getComponent<MacroniMover>()) m->_source = this;
}
