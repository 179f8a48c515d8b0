#pragma once
// The older coin-pack screen ("ClassicCoins"): a tap on "coinPack-1", "-2" or "-3" adds 250,
// 600 or 1500 older coins ("PlayerMoney") at once, without any payment; "BackButton" returns to
// the older menu.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "services/tap_screen.h"

class MoneyController : public TapScreen {
 public:
  int availableMoney = 0;
  engine::Ref<engine::Label> playerMoney;
  engine::Sound tapSfx;
  engine::Sound coinsCheckout;

  // The coins a pack adds, by its object name; 0 for any other name.
  static int packCoins(const std::string& objectName);

  void awake() override;

  static void reflect(engine::TypeBuilder<MoneyController>& t) {
    t.field("playerMoney", &MoneyController::playerMoney)
        .field("tapSfx", &MoneyController::tapSfx)
        .field("coinsCheckout", &MoneyController::coinsCheckout);
    reflectTaps(t);
  }

 protected:
  engine::Routine onTap(engine::GameObject* hit) override;
};
