#pragma once
// The in-level purchase panel: more stock for coins while the game stands almost still.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class IngredientPurchaseController : public engine::Component {
 public:
  engine::Ref<engine::Label> totalCoin, priceText, screenMsg, counter, mainTitle, totalCoinText, priceText1, buyText;
  engine::Ref<engine::SpriteRenderer> itemImage;
  float price = 0;                          // unit price of the open purchase
  engine::Ref<engine::GameObject> _source;  // the station being refilled
  std::string componentName;                // its purchase name
  std::string mainTitleText, totalCoinText1, itemPriceText;
  engine::Sound refuseSfx;  // a purchase refused: too few coins, or no room at the station

  // The message line's colours: an item added, not enough coins.
  static constexpr engine::Color kAddedColor{0.18f, 0.54f, 0.18f, 1};
  static constexpr engine::Color kRefusedColor{0.78f, 0.22f, 0.18f, 1};

  // Opens the panel for a station (the station shows the panel and sets _source first).
  void ResetPanel(int _price, const engine::Sprite& image, const std::string& _componentName = "ingredient");
  void OnCLickedToBuy();
  // Buys as many items as the pressed button's object name reads, then closes.
  void OnBunchClick(engine::GameObject* clickedObject);
  void OnCrossClicked();
  // With toAdd: adds to the station's counter and charges; always shows the counter. False when
  // the station took none of them (it has no room).
  bool SetCountingText(const std::string& _className, int countToAdd, bool toAdd = false);
  void AfterPurchase(int itemsAdded);

  void onEnable() override;
  void onDisable() override;
  void update() override;  // the back key closes the panel

  static void reflect(engine::TypeBuilder<IngredientPurchaseController>& t) {
    t.field("totalCoin", &IngredientPurchaseController::totalCoin)
        .field("priceText", &IngredientPurchaseController::priceText)
        .field("screenMsg", &IngredientPurchaseController::screenMsg)
        .field("counter", &IngredientPurchaseController::counter)
        .field("mainTitle", &IngredientPurchaseController::mainTitle)
        .field("totalCoinText", &IngredientPurchaseController::totalCoinText)
        .field("priceText1", &IngredientPurchaseController::priceText1)
        .field("buyText", &IngredientPurchaseController::buyText)
        .field("itemImage", &IngredientPurchaseController::itemImage)
        .field("refuseSfx", &IngredientPurchaseController::refuseSfx)
        .method("OnCLickedToBuy", &IngredientPurchaseController::OnCLickedToBuy)
        .method("OnCrossClicked", &IngredientPurchaseController::OnCrossClicked);
  }

 private:
  void Refuse(const std::string& key);
  class StockCounter* CounterOf(const std::string& name) const;
  engine::Vec2 imageBox_{0, 0};  // the picture's frame; each picture is fitted into it
};
