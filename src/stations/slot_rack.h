#pragma once
// A rack of numbered slots, each empty or holding one ready item (a direct-delivery item): a
// served item frees its slot, and the rack fills empty slots by its rule.
//
//   refill: tap           a press on the rack (tag `pressTag`, its own name) fills the first
//                         empty slot (the coconut and watermelon racks)
//   refill: nextFrame     the first empty slot is filled in the next frame (the lollipop stand)
//   refill: afterServes   every `refillAfter` items served, all empty slots fill at once (the
//                         rose berry tray); a rack left with every slot empty fills at once
//                         too, or a rack of fewer slots than refillAfter would never refill
//   refill: none          only the family fills its slots (a machine that makes a batch)
//
// An item is created at its slot's place as a child of the rack and named `namePrefix` + the
// slot number, the one digit after the prefix (so a rack has at most 10 slots). The item is
// `item`, or the slot's own entry of `slotItems` when the rack gives each slot its own. A new rack is
// this component with its template's slots, or a family's class derived from it that names the
// item field its own way.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/item_holder.h"

class SlotRack : public engine::Component, public ItemHolder {
 public:
  engine::Prefab item;
  std::vector<engine::Prefab> slotItems;     // a template per slot (else `item` for all)
  std::vector<engine::Vec3> emptyPositions;  // the slots' places (local to the rack)
  std::vector<bool> emptyPos;                // true while the slot is empty
  std::string namePrefix;
  std::string refill = "tap";  // "tap", "nextFrame", "afterServes" or "none"
  int refillAfter = 3;
  int counter = 3;  // items still to serve before the next refill ("afterServes")
  std::string pressTag = "sideRequest";
  bool startsFull = true;

  // The first empty slot, or -1.
  int firstEmpty() const;
  // Makes the item of `slot` and marks the slot taken.
  engine::GameObject* Fill(int slot);
  void FillAllEmpty();
  // The slot an item of this rack stands in (the digit after the prefix), or -1.
  int slotOf(const engine::GameObject& it) const;

  void itemServed(engine::GameObject& it) override;

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<SlotRack>& t) { reflectRack(t); }

 protected:
  // The new item of `slot`, made; a family sets it up further here.
  virtual void onFilled(engine::GameObject& made, int slot) {}

  template <class T>
  static void reflectRack(engine::TypeBuilder<T>& t) {
    t.field("item", &SlotRack::item)
        .field("slotItems", &SlotRack::slotItems)
        .field("emptyPositions", &SlotRack::emptyPositions, &checkSlots)
        .field("emptyPos", &SlotRack::emptyPos)
        .field("namePrefix", &SlotRack::namePrefix)
        .field("refill", &SlotRack::refill, &checkRefill)
        .field("refillAfter", &SlotRack::refillAfter, engine::notNegative("serves"))
        .field("pressTag", &SlotRack::pressTag)
        .field("startsFull", &SlotRack::startsFull)
        .method("FillAllEmpty", &SlotRack::FillAllEmpty);
  }

 private:
  static void checkSlots(const std::vector<engine::Vec3>& slots, const engine::DataNode& at, engine::LoadContext& ctx);
  static void checkRefill(const std::string& rule, const engine::DataNode& at, engine::LoadContext& ctx);
};
