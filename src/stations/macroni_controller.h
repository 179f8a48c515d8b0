#pragma once
// The macaroni jar: a stocked dispenser (purchase name "macroni"). A portion raises the
// item-in-hand flag itself and costs stock only once it is in the cooker. The first time in a
// level that the jar runs empty, the hint bubble says how to buy more.

#include "engine/reflect.h"
#include "stations/stocked_dispenser.h"

class MacroniController : public StockedDispenser {
 public:
  bool buyAlertShown = false;

  MacroniController() {
    purchaseName_ = "macroni";
    pressTag = "sideRequest";
    picturesOnParent = true;
    raisesHandFlag = false;
  }

  void CreateNewObject() { onPressed(); }
  void ShowBuyAlert();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<MacroniController>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("MacroniObject", &StationDispenser::item)
        .method("CreateNewObject", &MacroniController::CreateNewObject)
        .method("ShowBuyAlert", &MacroniController::ShowBuyAlert);
  }

 protected:
  void onTaken(engine::GameObject& portion) override;
};
