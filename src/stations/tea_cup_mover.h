#pragma once
// One of the tea pot's two cups ("DummyCup1", "DummyCup2"): it stands at its place (tag
// "teacup"), fills while the pot pours over it, and once full (its label shows) is carried to a
// customer. Served, it goes back to its place empty, to be filled again.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/direct_delivery_item.h"

class TeaCupMover : public DirectDeliveryItem {
 public:
  bool isReady = false;
  engine::Ref<engine::GameObject> lable;  // shown once the cup is full
  float fillingCount = 0;                 // frames poured so far
  // Its look empty, half full and full (optional): the cup shows how far the pouring has got.
  std::vector<engine::Sprite> fillLooks;

  TeaCupMover() {
    restTag = "teacup";
    carryOffset = {-0.8f, 0.8f, -1.1f};
  }

  // Shows the look for the tea poured so far.
  void ShowFilling(float fullAt);
  void ResetThis() override;
  void OnCorrectlyServed() override;

  void start() override;

  static void reflect(engine::TypeBuilder<TeaCupMover>& t) {
    reflectItem(t);
    t.field("lable", &TeaCupMover::lable).field("fillLooks", &TeaCupMover::fillLooks);
  }

 protected:
  bool pickUpAllowed() const override { return isReady; }
};
