#pragma once
// The older shop ("ClassicShop"): three items sold for the older coins ("PlayerMoney", apart
// from the main balance "gameCoin"), tapped by their object names "shopItem-1" to "shopItem-3";
// a bought item shows green and takes no more taps. "BackButton" returns to the older menu.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "services/tap_screen.h"

class ShopController : public TapScreen {
 public:
  int availableMoney = 0;
  engine::Ref<engine::Label> playerMoney;
  std::vector<engine::Ref<engine::GameObject>> totalItemsForSale;
  std::string saveName;  // the key of the last item bought
  engine::Sound tapSfx;
  engine::Sound coinsCheckout;

  void awake() override;

  static void reflect(engine::TypeBuilder<ShopController>& t) {
    t.field("playerMoney", &ShopController::playerMoney)
        .field("totalItemsForSale", &ShopController::totalItemsForSale)
        .field("tapSfx", &ShopController::tapSfx)
        .field("coinsCheckout", &ShopController::coinsCheckout);
    reflectTaps(t);
  }

 protected:
  engine::Routine onTap(engine::GameObject* hit) override;
};
