/*
 * Sets up a DisplayCase for pastries in the constructor and forwards its pastry-named methods to
 * the case's general ones.
 */
#pragma once
// The pastry case: croissants (purchase name "pastry").

#include "engine/reflect.h"
#include "stations/display_case.h"

class PastryController : public DisplayCase {
 public:
  PastryController() {
    purchaseName_ = "pastry";
    namePrefix = "Pastry_";
    id = 1;
  }
  void CreateNewPastry() { CreateNewPiece(); }
  void onPastryDrag() { onPieceDrag(); }
  void OnPastryNotServed() { OnPieceNotServed(); }

  static void reflect(engine::TypeBuilder<PastryController>& t) {
    reflectCase(t);
    // pastry is the inherited item under another name; the methods are this class's wrappers, not
    // the base's own.
    t.field("pastry", &StationDispenser::item)
        .method("CreateNewPastry", &PastryController::CreateNewPastry)
        .method("onPastryDrag", &PastryController::onPastryDrag)
        .method("OnPastryNotServed", &PastryController::OnPastryNotServed);
  }
};
