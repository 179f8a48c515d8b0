#pragma once
// The coin-pack store page ("PurchaseScene"). The game sells nothing for money: a pack button
// only says so, and the close button goes back to the upgrade page.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class PurchasePageController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> notice;  // "not available" note, shown briefly after a pack tap
  engine::Ref<engine::Label> coinText;
  engine::Ref<engine::GameObject> buttonSoundObject;

  void OnPackClicked();
  void OnCrossClicked();
  void HideNotice();

  void awake() override;
  void start() override;
  void update() override;  // the back key is the close button

  static void reflect(engine::TypeBuilder<PurchasePageController>& t) {
    t.field("notice", &PurchasePageController::notice)
        .field("coinText", &PurchasePageController::coinText)
        .method("OnPackClicked", &PurchasePageController::OnPackClicked)
        .method("OnCrossClicked", &PurchasePageController::OnCrossClicked)
        .method("HideNotice", &PurchasePageController::HideNotice);
  }
};
