#pragma once
// A raw portion of macaroni: carried from the jar to the cooker (whose lid opens as it comes
// near), it vanishes into the cooker, which cooks it for its processTimer and then sets a ready
// serving out on a free serving place. A portion let go away from an idle cooker, or when every
// serving place is full, is gone.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class MacroniController;
class MacroniCookerController;

class MacroniMover : public engine::Component {
 public:
  bool isProcessed = false;  // never set: the cooker replaces the portion by a serving
  bool isDragging = false;
  bool isProcessing = false;
  float minDeliveryDistance = 2;
  engine::Ref<engine::GameObject> processorMachine;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<MacroniController> _source;

  void CheckForCollide();
  void CheckForCorrectPlacementOnProcessor();
  engine::Routine processThis();
  void OnProcessCompleted();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<MacroniMover>& t) {
    t.field("minDeliveryDistance", &MacroniMover::minDeliveryDistance)
        .method("OnProcessCompleted", &MacroniMover::OnProcessCompleted);
  }

 private:
  MacroniCookerController* cooker() const;
};
