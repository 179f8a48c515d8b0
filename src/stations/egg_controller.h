#pragma once
// An egg for the frying pan: carried from its box onto a free pan, it fries there for the pan's
// processTime and then waits, never burning, to be carried straight to a customer as the
// product `productId`; a customer who does not want it sends it back onto its pan. Let go
// anywhere but on a free pan it is gone.
//
// The egg names the product it delivers in its template, so that a customer can accept it, and
// its delivery ends with the release, whatever the customer says: the direct-delivery block's.

#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/direct_delivery_item.h"

class EggController : public DirectDeliveryItem {
 public:
  engine::Ref<engine::GameObject> target;  // the pan it is aimed at; none once fried
  engine::Ref<engine::GameObject> fryPan;  // the pan it belongs to
  bool canGetDraged = true;                // the first carry is still to come
  bool carried_ = true;
  engine::Sprite OmlateSprite;  // its look on the pan
  engine::Sound crackSfx;       // when it lands on the pan
  float minimumDistance = 1;
  bool isProcessed = false, isProcessing = false;
  engine::Vec3 prevPos;  // its place on the pan once fried
  std::vector<engine::Ref<engine::GameObject>> targetList;

  void UpdateTarget();
  void CkeckCorrectPlacement();
  engine::Routine ProcessThis();
  void FollowAfterProcessed() { ManageClicke(); }
  void ResetThis() override;
  void OnCorrectlyServed() override;

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<EggController>& t) {
    reflectItem(t);
    t.field("OmlateSprite", &EggController::OmlateSprite)
        .field("crackSfx", &EggController::crackSfx)
        .field("minimumDistance", &EggController::minimumDistance)
        .method("CkeckCorrectPlacement", &EggController::CkeckCorrectPlacement);
  }

 protected:
  bool pickUpAllowed() const override { return isProcessed; }

 private:
  void refuseBusyPan();
};
