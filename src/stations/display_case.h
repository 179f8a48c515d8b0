#pragma once
// A display case of ready pieces (the cake case, the pastry case): a press takes a piece out
// under the finger, and the case shows what it still holds (its pieces are the first children of
// the case's parent: pieces 0 .. maxAvailable - 1, less those taken out from the front). When all
// its pieces are out the next press empties it and opens the purchase panel, which refills it
// under the case's purchase name while it holds at most 2, never past the pieces it can show.
//
// The cake and pastry cases derive from it for their class names and template fields.

#include <string>

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "levelplay/stock_counter.h"
#include "stations/station_dispenser.h"

class DisplayCase : public StationDispenser, public StockCounter {
 public:
  int _price = 5;
  engine::Sprite itemSprite;  // the purchase panel's picture
  int id = 0;                 // given to every piece: 1 pastry, 2 cake
  int maxAvailable = 3;       // pieces the case holds
  int counter = 0;            // pieces taken out and not given back
  engine::Ref<engine::GameObject> gameController;
  engine::Ref<engine::Label> countText;  // the pieces left, on its badge as on every crate

  // The press: a piece, or the purchase panel once all are out.
  void CreateNewPiece();
  void onPieceDrag();
  void OnPieceNotServed();
  void RefreshList();
  // The pieces the case can show: the children of its parent before the case itself.
  int pictures();

  const std::string& purchaseName() const override { return purchaseName_; }
  int stockCount() const override { return maxAvailable; }
  bool addStock(int n) override { return addUpTo(n) > 0; }
  int addUpTo(int n) override;

  void start() override;

  DisplayCase() {
    pressTag = "sideRequest";
    wasteOnTake = 0;
  }
  // A case of a known kind needs no class: its template names its piece and purchase name.
  static void reflect(engine::TypeBuilder<DisplayCase>& t) {
    reflectCase(t);
    t.field("item", &StationDispenser::item).field("purchaseName", &DisplayCase::purchaseName_);
  }

 protected:
  std::string purchaseName_;
  void onPressed() override { CreateNewPiece(); }
  void onTaken(engine::GameObject& piece) override;

  template <class T>
  static void reflectCase(engine::TypeBuilder<T>& t) {
    reflectDispenser(t);
    t.field("_price", &DisplayCase::_price, engine::notNegative("coins"))
        .field("itemSprite", &DisplayCase::itemSprite)
        .field("id", &DisplayCase::id, engine::between(1, 2, "1 pastry, 2 cake"))
        .field("maxAvailable", &DisplayCase::maxAvailable, engine::notNegative("pieces"))
        .field("counter", &DisplayCase::counter, engine::notNegative("pieces"))
        .field("countText", &DisplayCase::countText)
        .method("RefreshList", &DisplayCase::RefreshList);
  }
};
