#pragma once
// A pinch of spice carried from the jar onto a grill that holds a raw chicken leg or paneer
// piece; it starts that piece's final cooking. Anywhere else it is lost.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class SpicePowederMover : public engine::Component {
 public:
  bool isDragging = true;
  bool isProcessing = false;  // applied: lies on the grill and no longer moves
  engine::Vec3 initScale{1, 1, 1};
  float minDeliveryDistance = 2;
  engine::Ref<engine::GameObject> target;

  void UpDateTarget();
  void FollowFinger();
  void checkCorrectPlacementOnProcessor();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<SpicePowederMover>& t) {
    t.field("isDragging", &SpicePowederMover::isDragging)
        .field("isProcessing", &SpicePowederMover::isProcessing)
        .field("minDeliveryDistance", &SpicePowederMover::minDeliveryDistance, engine::notNegative("world units"));
  }
};
