#pragma once
// The kitchen equipment screen ("KitchenEquipmentUpgrade"): a list of item bars, the details of
// the selected one, the balances, and the ways on: Play (the level list), the interior screen,
// and back to the screen that leads here (`closeScene`, also the back key).

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace economy {
// The list-style level map of the current theme, with that theme's order lists ready: a level
// started from it needs them, and no theme button was tapped on the way here.
void openLevelList();
// The saved balances, copied into their mirrors (they may have moved since the mirrors were set).
void loadBalances();
// The back key of the equipment and interior screens: to the screen the player came from (the
// upgrade page, or the other of the two), else to `fallback`.
void goBack(const std::string& fallback);
}  // namespace economy

class KitchenEquipmentUpgradeController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> itemList;
  engine::Ref<engine::GameObject> DetailsPanel;
  engine::Ref<engine::Label> coinLabel;
  engine::Ref<engine::Label> gemsLabel;
  std::string closeScene = "UpgradeScene";

  // The screen of the running scene, or null.
  static KitchenEquipmentUpgradeController* current();

  void OnClick(engine::GameObject* bar);
  void RefreshList(int id);
  void OnPlayClicked();
  void OnKitchenInteriorClicked();
  void OnCloseClicked();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<KitchenEquipmentUpgradeController>& t) {
    t.field("itemList", &KitchenEquipmentUpgradeController::itemList)
        .field("DetailsPanel", &KitchenEquipmentUpgradeController::DetailsPanel)
        .field("coinLabel", &KitchenEquipmentUpgradeController::coinLabel)
        .field("gemsLabel", &KitchenEquipmentUpgradeController::gemsLabel)
        .field("closeScene", &KitchenEquipmentUpgradeController::closeScene)
        .method("OnPlayClicked", &KitchenEquipmentUpgradeController::OnPlayClicked)
        .method("OnKitchenInteriorClicked", &KitchenEquipmentUpgradeController::OnKitchenInteriorClicked)
        .method("OnCloseClicked", &KitchenEquipmentUpgradeController::OnCloseClicked);
  }

 private:
  static engine::Ref<KitchenEquipmentUpgradeController> current_;
  bool opened_ = false;
};
