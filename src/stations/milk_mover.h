#pragma once
// A milk packet: it follows the finger from the crate, and when let go it is offered to the
// customer within reach and is gone a moment later, taken or not.

#include "core/catalogue.h"
#include "engine/object.h"
#include "engine/reflect.h"

class MilkMover : public engine::Component {
 public:
  bool isDragging = false;
  core::ProductNumber productId;

  void FollowDelivery();
  void CheckForDelivery();
  void ResetThis();

  void update() override;

  static void reflect(engine::TypeBuilder<MilkMover>& t) { t.field("productId", &MilkMover::productId); }

 private:
  bool used_ = false;
};
