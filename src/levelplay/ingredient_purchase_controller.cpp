/*
 * Sells stock for the station in _source. ResetPanel fills in the texts, price and picture; the
 * buy buttons compare the saved coins with the cost and go through SetCountingText, which adds to
 * the station's StockCounter and passes the number really added to AfterPurchase for payment.
 * Stock comes before payment, so items that found no room are not charged. _source must be set
 * before ResetPanel, because the count is looked up through it.
 */
#include "levelplay/ingredient_purchase_controller.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/globals.h"
#include "core/objects.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/assets.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/look_wobble.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/stock_counter.h"
#include "services/screen_helpers.h"

using engine::GameObject;

namespace {

void setText(const engine::Ref<engine::Label>& l, const std::string& s) {
  if (l) l->text = s;
}

// Null when the tagged object or its controller is absent; callers then leave the pause button
// alone.
MainGameController* levelController() {
  GameObject* g = engine::findWithTag("GameController");
  return g ? g->getComponent<MainGameController>() : nullptr;
}

void selectSavedLanguage() { engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage)); }

// Cuts the fraction off, so 12.9 coins show as 12.
std::string coins(float v) { return std::to_string(static_cast<int>(v)); }

// A whole number, or -1 when the text is not one.
int wholeNumber(const std::string& s) {
  // strtol would read an empty text as 0 and stop at its end, just as for a real number, so it is
  // refused beforehand.
  if (s.empty()) return -1;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // Anything left after the digits spoils the number: "5x" gives -1. Negative numbers do too,
  // which keeps -1 free as the failure mark.
  if (*end != '\0' || v < 0) return -1;
  return static_cast<int>(v);
}

}  // namespace

// The game almost stands still while the player shops.
void IngredientPurchaseController::onEnable() { engine::Time::setTimeScale(1e-5f); }
// Sets 1, not the scale that held before. A pause begun over the panel would lose its own slowdown
// here; ResetPanel turns the pause button off, which keeps the two apart.
void IngredientPurchaseController::onDisable() { engine::Time::setTimeScale(1); }

void IngredientPurchaseController::ResetPanel(int _price, const engine::Sprite& image,
                                              const std::string& _componentName) {
  selectSavedLanguage();
  mainTitleText = engine::Loc::get("ItemPurchase.MainText");
  totalCoinText1 = engine::Loc::get("ItemPurchase.TotalCoin");
  itemPriceText = engine::Loc::get("ItemPurchase.ItemPrice");
  setText(mainTitle, mainTitleText);
  setText(totalCoinText, totalCoinText1);
  setText(priceText1, itemPriceText);
  setText(buyText, engine::Loc::get("Shop.Buy"));
  if (MainGameController* gc = levelController()) gc->enablePauseButton = false;
  setText(screenMsg, "");
  price = static_cast<float>(_price);
  setText(priceText, std::to_string(_price));
  if (itemImage && image) {
    // Pictures of every shape share one frame: fit, keeping the picture's proportions.
    if (imageBox_.x <= 0) imageBox_ = itemImage->size;
    itemImage->sprite = image;
    float w = image->worldWidth(), h = image->worldHeight();
    if (imageBox_.x > 0 && w > 0 && h > 0) {
      // The smaller ratio makes both sides fit: a 4 by 1 picture in a 2 by 2 frame gets k = 0.5
      // and becomes 2 by 0.5. The frame is remembered from the first picture on, since the size
      // written here would otherwise serve as the next frame.
      float k = std::min(imageBox_.x / w, imageBox_.y / h);
      itemImage->size = {w * k, h * k};
    }
  }
  setText(totalCoin, coins(engine::Prefs::getFloat(keys::gameCoin)));
  componentName = _componentName;
  // Adds nothing; it only writes the station's present stock into the counter label.
  SetCountingText(componentName, 0, false);
}

void IngredientPurchaseController::OnCLickedToBuy() {
  // The balance must exceed the price: at price 5, 5 coins are refused and 6 are enough.
  if (engine::Prefs::getFloat(keys::gameCoin) > price) {
    if (!SetCountingText(componentName, 1, true)) Refuse("ItemPurchase.NoRoom");
  } else {
    Refuse("ItemPurchase.NotEnoughCoins");
  }
}

// The message line says why nothing was bought, and the balance (or the count) shakes.
void IngredientPurchaseController::Refuse(const std::string& key) {
  selectSavedLanguage();
  if (screenMsg) {
    screenMsg->color = kRefusedColor;
    screenMsg->text = engine::Loc::get(key);
  }
  engine::Label* shaken = key == "ItemPurchase.NoRoom" ? counter.get() : totalCoin.get();
  if (shaken) LookWobble::start(&shaken->gameObject(), 0.02f, 0.4f);
  core::playOn(&gameObject(), refuseSfx);
}

void IngredientPurchaseController::OnBunchClick(GameObject* clickedObject) {
  // A button named "5" buys five. A null object or a name that is no number gives -1, which is
  // logged and closes the panel without a purchase.
  int n = clickedObject ? wholeNumber(clickedObject->name()) : -1;
  std::string refusedAtSource;
  if (n < 0) {
    std::fprintf(stderr, "purchase panel: bunch button \"%s\" is not named by a number\n",
                 clickedObject ? clickedObject->name().c_str() : "");
  } else if (engine::Prefs::getFloat(keys::gameCoin) > price * static_cast<float>(n)) {
    // The coins must cover the whole bunch, even if the station takes only part of it. At price 5
    // a bunch of 10 needs more than 50 coins, yet with room for 4 only 20 are paid.
    if (!SetCountingText(componentName, n, true)) refusedAtSource = "ItemPurchase.NoRoom";
  } else {
    refusedAtSource = "ItemPurchase.NotEnoughCoins";
  }
  // Closing comes before the note, so the pause button is back and the panel out of the way when
  // the station shows the refusal.
  OnCrossClicked();
  // The panel closes either way; what it could not buy is said at the station it refills.
  if (!refusedAtSource.empty()) RefusalNote::refuse(_source.get(), refusedAtSource);
}

void IngredientPurchaseController::update() {
  if (screens::takeBackKey()) OnCrossClicked();
}

void IngredientPurchaseController::OnCrossClicked() {
  if (MainGameController* gc = levelController()) gc->enablePauseButton = true;
  gameObject().setActive(false);
}

// A station may carry several counters, so the purchase name picks among them, and the first match
// wins. Null when the station is gone or has no counter of that name.
StockCounter* IngredientPurchaseController::CounterOf(const std::string& name) const {
  GameObject* src = _source.get();
  if (!src) return nullptr;
  for (const auto& c : src->components()) {
    auto* counter = dynamic_cast<StockCounter*>(c.get());
    if (counter && counter->purchaseName() == name) return counter;
  }
  return nullptr;
}

bool IngredientPurchaseController::SetCountingText(const std::string& _className, int countToAdd, bool toAdd) {
  StockCounter* count = CounterOf(_className);
  bool added = false;
  if (toAdd && count) {
    // addUpTo may take fewer than asked, and its result, not countToAdd, is what gets charged.
    if (int n = count->addUpTo(countToAdd); n > 0) {
      AfterPurchase(n);
      added = true;
    }
  }
  // Written after the adding, so the label shows the new stock; without a counter it is emptied.
  setText(counter, count ? std::to_string(count->stockCount()) : "");
  // False only when a counter was found and took nothing. A missing counter counts as true, so the
  // callers do not report it as a lack of room.
  return added || !toAdd || !count;
}

void IngredientPurchaseController::AfterPurchase(int itemsAdded) {
  selectSavedLanguage();
  // The buttons let a purchase through only while the balance holds more than it costs.
  core::Wallet::pay(price * static_cast<float>(itemsAdded));
  // Read after the payment, so the label shows what is left.
  float balance = core::Wallet::coins();
  if (screenMsg) {
    screenMsg->color = kAddedColor;
    screenMsg->text = engine::Loc::get("ItemPurchase.ItemAdded");
  }
  setText(totalCoin, coins(balance));
}
