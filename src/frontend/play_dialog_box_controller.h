/*
 * Publishes five button handlers by name, of which three act and two do nothing.
 */
#pragma once
// A small play dialog that may sit on any menu screen.

#include "engine/object.h"
#include "engine/reflect.h"

class PlayDialogBoxController : public engine::Component {
 public:
  void OnCrossClicked();
  void OnPlayButtonClicked();
  void OnUpgradeClicked();
  // Empty, yet still registered below, so a button bound to this name finds a method and the tap
  // has no effect. The next handler is the same.
  void OnKitchenUpgradeClick() {}
  void OnInteriorUpgradeClick() {}

  static void reflect(engine::TypeBuilder<PlayDialogBoxController>& t) {
    t.method("OnCrossClicked", &PlayDialogBoxController::OnCrossClicked)
        .method("OnPlayButtonClicked", &PlayDialogBoxController::OnPlayButtonClicked)
        .method("OnUpgradeClicked", &PlayDialogBoxController::OnUpgradeClicked)
        .method("OnKitchenUpgradeClick", &PlayDialogBoxController::OnKitchenUpgradeClick)
        .method("OnInteriorUpgradeClick", &PlayDialogBoxController::OnInteriorUpgradeClick);
  }
};
