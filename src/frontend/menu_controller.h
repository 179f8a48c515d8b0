#pragma once
// The older five-button menu ("ClassicMenu"): free play, career, shop, coin packs and the
// limited-customer career, chosen by tapping the objects "Button-01" to "Button-05".

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "services/tap_screen.h"

class MenuController : public TapScreen {
 public:
  engine::Ref<engine::Label> playerMoney;
  engine::Sound tapSfx;

  void awake() override;

  static void reflect(engine::TypeBuilder<MenuController>& t) {
    t.field("playerMoney", &MenuController::playerMoney).field("tapSfx", &MenuController::tapSfx);
    reflectTaps(t);
  }

 protected:
  engine::Routine onTap(engine::GameObject* hit) override;
};
