#pragma once
// A direct-delivery item: it rests at its place (remembered before its first frame), is
// pressed and carried straight onto a customer, and fulfils that customer's side request; a
// customer who does not want it, or none within reach, sends it back to its place.
//
// Its template says how it is carried and what it delivers:
//
//   DirectDeliveryItem:                  # or a family's class derived from it
//     productId: restaurant/Cola         # the product the customer's order is matched on
//     carryOffset: [-0.8, 0.8, -1.1]     # under the pointer: x and y offsets, absolute z
//     _sound: {sound: sfx/pick}          # on pick-up (none: silent)
//
// A family that differs overrides pickUpAllowed (a glass still filling cannot be taken),
// onPickedUp (a piece counted out of its case as it leaves), ResetThis (where it goes back) or
// OnCorrectlyServed (a reusable cup goes back empty instead of leaving). By default a served
// item tells its holder (a rack slot, a machine: the nearest parent with an ItemHolder) and
// goes 0.1 s later.

#include <string>

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class ItemHolder;

class DirectDeliveryItem : public engine::Component {
 public:
  core::ProductNumber productId;
  engine::Vec3 initPos;  // its resting place
  engine::Sound _sound;  // pick-up sound
  bool isDragging = false;
  engine::Vec3 carryOffset{-0.5f, 0.5f, -1.1f};
  std::string restTag = "sideRequest";  // its tag at rest, which its press test looks for
  bool readyToServe = true;             // the pick-up gate (a machine clears it while it works)
  // An item that stands ready in a rack counts as taken out (the waste counter) only while it
  // is carried: the customer who takes it counts it off, and one sent back puts it back.
  bool countsWhileCarried = false;

  void ManageClicke();
  engine::Routine FollowDelivery();
  virtual void ResetThis();
  virtual void OnCorrectlyServed();
  void playSfx();
  // The machine that made it has finished (a timed machine's result).
  virtual void onMachineDone() {}

  void start() override;
  void update() override;

  // The holder of an item: the nearest parent with an ItemHolder, or null.
  static ItemHolder* holderOf(engine::GameObject& item);

  static void reflect(engine::TypeBuilder<DirectDeliveryItem>& t) { reflectItem(t); }

 protected:
  virtual bool pickUpAllowed() const { return readyToServe; }
  // The first step of its carry.
  virtual void onPickedUp() {}

  template <class T>
  static void reflectItem(engine::TypeBuilder<T>& t) {
    t.field("productId", &DirectDeliveryItem::productId)
        .field("_sound", &DirectDeliveryItem::_sound)
        .field("carryOffset", &DirectDeliveryItem::carryOffset)
        .field("restTag", &DirectDeliveryItem::restTag)
        .field("readyToServe", &DirectDeliveryItem::readyToServe)
        .field("countsWhileCarried", &DirectDeliveryItem::countsWhileCarried)
        .method("ResetThis", &DirectDeliveryItem::ResetThis)
        .method("OnCorrectlyServed", &DirectDeliveryItem::OnCorrectlyServed);
  }
};
