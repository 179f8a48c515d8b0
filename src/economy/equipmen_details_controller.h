/*
 * Holds the state that passes between a selected bar and the upgrade button: RefreshPanel stores
 * the item, prices and bar, GoRefreshPanel draws them, and OnUpgradeClicked spends against them
 * through DoUpgradeHere. Labels, objects and sounds are reflected by name; the item data and
 * balances are not, and are filled at run time.
 */
#pragma once
// The details panel ("DetailsPanel") of the equipment screen: the selected item's name, its
// picture for the next level, the coin and gem price of the next upgrade and the upgrade button,
// with a message when coins or gems are short.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

// Declared only, because the two classes use each other; each .cpp includes the other's header.
class ItemBarController;

class EquipmenDetailsController : public engine::Component {
 public:
  int itemId = 0;
  std::string itemNameString;
  std::string imageName;
  // The amounts OnUpgradeClicked compares and DoUpgradeHere charges, for the level currentItem has
  // now.
  float coinAmountValue = 0;
  float gemsAmountValue = 0;
  engine::Ref<ItemBarController> currentItem;
  // Copies of the saved balances, reloaded at each upgrade tap before the price is compared.
  float coinInHand = 0;
  float gemsInhand = 0;

  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> coinAmount;
  engine::Ref<engine::Label> gemsAmount;
  engine::Ref<engine::Label> PopUpMassege;
  engine::Ref<engine::GameObject> itemImage;
  // Shown or hidden together with the two price panels, depending on whether an upgrade is left.
  engine::Ref<engine::GameObject> UpgradeButton;
  engine::Ref<engine::GameObject> CoinPanel;
  engine::Ref<engine::GameObject> GemsPanel;
  engine::Ref<engine::GameObject> massegePopUp;
  engine::Sound upgradeSfx;
  engine::Sound refuseSfx;

  void RefreshPanel(int itemId, const std::string& itemName, const std::string& imageName, float coin, float gems,
                    ItemBarController* bar);
  void GoRefreshPanel();
  void OnUpgradeClicked();
  // Charges without checking the balance; reach it through OnUpgradeClicked.
  void DoUpgradeHere();
  // Only hides the message popup.
  void OnPurchaseClosed();

  void awake() override;
  void start() override;

  static void reflect(engine::TypeBuilder<EquipmenDetailsController>& t) {
    t.field("itemName", &EquipmenDetailsController::itemName)
        .field("coinAmount", &EquipmenDetailsController::coinAmount)
        .field("gemsAmount", &EquipmenDetailsController::gemsAmount)
        .field("PopUpMassege", &EquipmenDetailsController::PopUpMassege)
        .field("itemImage", &EquipmenDetailsController::itemImage)
        .field("UpgradeButton", &EquipmenDetailsController::UpgradeButton)
        .field("CoinPanel", &EquipmenDetailsController::CoinPanel)
        .field("GemsPanel", &EquipmenDetailsController::GemsPanel)
        .field("massegePopUp", &EquipmenDetailsController::massegePopUp)
        .field("upgradeSfx", &EquipmenDetailsController::upgradeSfx)
        .field("refuseSfx", &EquipmenDetailsController::refuseSfx)
        .method("OnUpgradeClicked", &EquipmenDetailsController::OnUpgradeClicked)
        .method("OnPurchaseClosed", &EquipmenDetailsController::OnPurchaseClosed);
  }

 private:
  // Takes a localization key, not the text itself.
  void showMessage(const std::string& key);
};
