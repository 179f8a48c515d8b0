/*
 * Holds two whole numbers and the labels that show them. The numbers have to be in place before
 * start, which writes the labels once through SetLanguage; a later change of number or language
 * shows only after SetLanguage runs again.
 */
#pragma once
// One step box of the upgrade page: the seconds it adds and its price.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class UpgradeBoxController : public engine::Component {
 public:
  int secValue = 0;
  int coinValue = 0;
  engine::Ref<engine::Label> sec;
  engine::Ref<engine::Label> coin;
  bool isActive = true;

  void SetLanguage();
  void start() override { SetLanguage(); }

  static void reflect(engine::TypeBuilder<UpgradeBoxController>& t) {
    t.field("secValue", &UpgradeBoxController::secValue, engine::notNegative("seconds"))
        .field("coinValue", &UpgradeBoxController::coinValue, engine::notNegative("coins"))
        .field("sec", &UpgradeBoxController::sec)
        .field("coin", &UpgradeBoxController::coin)
        .method("SetLanguage", &UpgradeBoxController::SetLanguage);
  }
};
