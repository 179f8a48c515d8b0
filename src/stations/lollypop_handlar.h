#pragma once
// The lollipop stand: each hole has its own lollipop; an empty hole gets a new one in the next
// frame (one hole a frame, the lowest first), which grows up out of the stand in about half a
// second and can be taken while it grows.
//
//   LollypopHandlar:
//     lollypopList: [{prefab: sea/items/LollipopCoral}, ...]     # one per hole
//     itemPositions: [[-0.3, 0.41, -0.1], ...]
//     emptyIndex: [true, true, true, true, true]                 # true: the hole is empty

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/slot_rack.h"

class LollypopHandlar : public SlotRack {
 public:
  LollypopHandlar() {
    namePrefix = "Lollypop";
    refill = "nextFrame";
    startsFull = false;
  }

  void ManageNewItems() { SlotRack::update(); }
  void CreateNewLollyPop(int _index) { Fill(_index); }
  engine::Routine ScaleItem(engine::Ref<engine::GameObject> item);

  static void reflect(engine::TypeBuilder<LollypopHandlar>& t) {
    t.field("emptyIndex", &SlotRack::emptyPos)
        .field("itemPositions", &SlotRack::emptyPositions)
        .field("lollypopList", &SlotRack::slotItems);
  }

 protected:
  void onFilled(engine::GameObject& made, int slot) override;
};
