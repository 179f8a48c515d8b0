#pragma once
// A pinch of spice carried from the jar onto a processor (`processorTag`, a grill) that holds a
// raw piece waiting for spice (the chicken leg, the paneer); it starts that piece's final
// cooking. Anywhere else it is lost.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "levelplay/placement.h"

class SpicePowederMover : public engine::Component {
 public:
  bool isDragging = true;     // made under the finger
  bool isProcessing = false;  // applied: lies on the grill and no longer moves
  engine::Vec3 initScale{1, 1, 1};
  float minDeliveryDistance = 2;
  engine::Ref<engine::GameObject> target;
  std::string processorTag = "grill";
  Placement onProcessor;  // where it lies, applied, on the processor

  void UpDateTarget();
  void checkCorrectPlacementOnProcessor();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<SpicePowederMover>& t) {
    t.field("isDragging", &SpicePowederMover::isDragging)
        .field("isProcessing", &SpicePowederMover::isProcessing)
        .field("minDeliveryDistance", &SpicePowederMover::minDeliveryDistance, engine::notNegative("world units"))
        .field("processorTag", &SpicePowederMover::processorTag)
        .field("onProcessor", &SpicePowederMover::onProcessor);
  }
};
