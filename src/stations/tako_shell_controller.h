#pragma once
// The tray of taco shells: a stocked dispenser (purchase name "tako") whose pictures are its
// own children. An empty tray opens the purchase panel instead of giving a shell.

#include "engine/reflect.h"
#include "stations/stocked_dispenser.h"

class TakoShellController : public StockedDispenser {
 public:
  TakoShellController() { purchaseName_ = "tako"; }

  void CreateNewTako() { onPressed(); }

  static void reflect(engine::TypeBuilder<TakoShellController>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("takoObject", &StationDispenser::item).method("CreateNewTako", &TakoShellController::CreateNewTako);
  }

 protected:
  void onTaken(engine::GameObject& shell) override;
};
