#pragma once
// A cupcake, a slice of cake or a pastry taken out of its tray or case: carried from the moment
// it is made straight onto a customer. It counts itself out of its tray or case as it leaves;
// refused, or let go with nobody in reach, it goes back in (counted in again) and is gone.
//
// `id` says where it belongs: 1 a pastry case, 2 a cake case, 3 a cupcake tray.

#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class BakeryItemsMover : public DirectDeliveryItem {
 public:
  int id = 0;
  engine::Ref<engine::GameObject> parent;  // the tray or case that made it
  bool caGetDragged = true;

  BakeryItemsMover() { carryOffset = {-0.8f, 0.8f, -1.1f}; }

  void OnItemDrag();
  void ResetThis() override;
  void OnCorrectlyServed() override;

  void update() override;

  static void reflect(engine::TypeBuilder<BakeryItemsMover>& t) {
    reflectItem(t);
    t.field("id", &BakeryItemsMover::id, engine::between(1, 3, "1 pastry, 2 cake, 3 cupcake"))
        .field("caGetDragged", &BakeryItemsMover::caGetDragged)
        .method("OnItemDrag", &BakeryItemsMover::OnItemDrag);
  }

 protected:
  void onPickedUp() override { OnItemDrag(); }

 private:
  // Its tray or case: -1 it left, +1 it came back.
  void countAt(int x);
};
