#pragma once
// One bar of the equipment screen: an item's upgrade level 0-3 as three circles and a tick, its
// name, and the prices of its next upgrade, which it hands to the details panel.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class ItemBarController : public engine::Component {
 public:
  static constexpr int kTopLevel = 3;

  int itemId = 0;
  int progress = 0;
  std::vector<engine::Ref<engine::GameObject>> CircleList;
  engine::Ref<engine::GameObject> tick;
  std::vector<float> UpgradableCoint;  // coin price of the upgrade from level k to k + 1
  std::vector<float> UpgradableGems;   // gem price of the same
  engine::Ref<engine::GameObject> ClickedBG;
  engine::Ref<engine::Label> name;
  engine::Sprite thisSprite;
  std::vector<std::string> itemName;
  engine::Ref<engine::GameObject> detailsPanel;

  // The names by item id, shown as they stand in every language.
  static const std::vector<std::string>& itemNames();
  // The picture the details panel shows for an item at upgrade level `level`: "Bread_1" for
  // level 0 up to "Bread_4" for the top level (a sprite of the folder "equipment/").
  static std::string pictureName(const std::string& item, int level);
  // Refuses a price list that has not one price per upgrade.
  static void checkPrices(const std::vector<float>& prices, const engine::DataNode& at, engine::LoadContext& ctx);

  void SetInitials();
  void SetDetailsPanel();
  void OnSelectItem(int spriteId = 0);
  // The bar's button: select it on the screen.
  void OnBarClicked();

  void awake() override;
  void start() override;

  static void reflect(engine::TypeBuilder<ItemBarController>& t) {
    t.field("itemId", &ItemBarController::itemId)
        .field("progress", &ItemBarController::progress)
        .field("CircleList", &ItemBarController::CircleList)
        .field("tick", &ItemBarController::tick)
        .field("UpgradableCoint", &ItemBarController::UpgradableCoint, checkPrices)
        .field("UpgradableGems", &ItemBarController::UpgradableGems, checkPrices)
        .field("ClickedBG", &ItemBarController::ClickedBG)
        .field("name", &ItemBarController::name)
        .method("SetInitials", &ItemBarController::SetInitials)
        .method("SetDetailsPanel", &ItemBarController::SetDetailsPanel)
        .method("OnBarClicked", &ItemBarController::OnBarClicked);
  }
};
