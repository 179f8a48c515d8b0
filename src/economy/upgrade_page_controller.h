#pragma once
// The customer-patience upgrade page ("UpgradeScene"): buys patience in steps with coins.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/tween.h"

class UpgradePageController : public engine::Component {
 public:
  std::vector<float> coinList;      // coinList[k]: price of step k + 1
  std::vector<float> patienceList;  // patienceList[k]: extra seconds owned after k steps
  int maxSlot = 0;
  std::vector<engine::Ref<engine::GameObject>> boxList;
  int _patience = 0;
  engine::Ref<engine::Label> _price;
  engine::Ref<engine::Label> coinText;
  engine::Ref<engine::Label> customerText;
  engine::Ref<engine::Label> buyText;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::Label> coinText1;
  engine::Ref<engine::GameObject> GrillHolder;
  engine::Ref<engine::GameObject> buttonSoundObject;
  engine::Sprite Frame;         // a step not yet bought
  engine::Sprite ColorTexture;  // a step bought
  // Optional: the frame that marks the step for sale, and what a buy without enough coins shows
  // (the balance chip shakes, a note says so for a moment).
  engine::Ref<engine::GameObject> nextMarker;
  engine::Ref<engine::GameObject> balanceChip;
  engine::Ref<engine::GameObject> shortOfCoins;

  void OnBuyButtonClicked();
  void OnStoreClicked();
  void OnCrossClicked();
  void SetCoin();
  void UpdatePosition();
  void GameCoinUpdate();
  void ShowShortOfCoins();
  void HideShortOfCoins();
  // The row's x for `bought` steps; false when the row stays where it is.
  static bool rowTarget(int bought, float& x);
  // The scene the close button goes back to for a given opener; empty: the page stays.
  static std::string returnScene(const std::string& prevSceneName);

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<UpgradePageController>& t) {
    t.field("coinList", &UpgradePageController::coinList, engine::notNegative("coins"))
        .field("patienceList", &UpgradePageController::patienceList, engine::notNegative("seconds"))
        .field("maxSlot", &UpgradePageController::maxSlot, engine::notNegative("steps"))
        .field("boxList", &UpgradePageController::boxList)
        .field("_price", &UpgradePageController::_price)
        .field("coinText", &UpgradePageController::coinText)
        .field("customerText", &UpgradePageController::customerText)
        .field("buyText", &UpgradePageController::buyText)
        .field("coin", &UpgradePageController::coin)
        .field("coinText1", &UpgradePageController::coinText1)
        .field("GrillHolder", &UpgradePageController::GrillHolder)
        .field("Frame", &UpgradePageController::Frame)
        .field("ColorTexture", &UpgradePageController::ColorTexture)
        .field("nextMarker", &UpgradePageController::nextMarker)
        .field("balanceChip", &UpgradePageController::balanceChip)
        .field("shortOfCoins", &UpgradePageController::shortOfCoins)
        .method("HideShortOfCoins", &UpgradePageController::HideShortOfCoins)
        .method("OnBuyButtonClicked", &UpgradePageController::OnBuyButtonClicked)
        .method("OnStoreClicked", &UpgradePageController::OnStoreClicked)
        .method("OnCrossClicked", &UpgradePageController::OnCrossClicked);
  }

 private:
  engine::TweenId shake_ = 0;
  engine::Vec3 chipRest_;
};
