/*
 * Gives a display case its cake settings in the constructor and forwards the cake-named calls,
 * registered for the engine, to the case's general piece methods.
 */
#pragma once
// The cake case: slices of cake (purchase name "cake").

#include "engine/reflect.h"
#include "stations/display_case.h"

class CakeController : public DisplayCase {
 public:
  CakeController() {
    purchaseName_ = "cake";
    namePrefix = "Cake_";
    // 2 is the cake case in the numbering of BakeryItemsMover::id.
    id = 2;
  }
  void CreateNewCake() { CreateNewPiece(); }
  void onCakeDrag() { onPieceDrag(); }
  void OnCakeNotServed() { OnPieceNotServed(); }

  static void reflect(engine::TypeBuilder<CakeController>& t) {
    reflectCase(t);
    t.field("cake", &StationDispenser::item)
        .method("CreateNewCake", &CakeController::CreateNewCake)
        .method("onCakeDrag", &CakeController::onCakeDrag)
        .method("OnCakeNotServed", &CakeController::OnCakeNotServed);
  }
};
