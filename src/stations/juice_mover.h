#pragma once
// A fruit from a basket, then its glass of juice. The fruit follows the finger from the basket;
// let go within reach of its own juicer (found by the tag of its kind) while the juicer is free,
// it is pressed there for the juicer's time, then stands as a full glass at `finalPosition` (in
// the juicer), ready to be carried to a customer. Let go anywhere else, the fruit is gone. The
// full glass frees its juicer when served and goes back to `finalPosition` when not.
//
//   JuiceMover:
//     isOrangeJuice: true
//     beforeProcess: {sprite: sea/orange}
//     afterProcess: {sprite: sea/juice_orange}
//     finalPosition: [0, -0.4, -0.1]
//     productId: sea_beach/8
//     _sound: {sound: sfx/sea_glass_pick}

#include <string>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/direct_delivery_item.h"

class TimedMachine;

class JuiceMover : public DirectDeliveryItem {
 public:
  bool isProcessed = false;
  bool isProcessing = false;
  bool isOrangeJuice = false, isAppleJuice = false, isPomgranadeJuice = false;
  engine::Sprite beforeProcess, afterProcess;
  float minDeliveryDistance = 2;
  engine::Vec3 finalPosition;  // the full glass's place in the juicer
  engine::Ref<engine::GameObject> processorMachine;
  engine::Vec3 initScale{1, 1, 1};
  engine::Ref<engine::GameObject> helpingHand;

  JuiceMover();

  // The tag of the juicer of its kind.
  std::string juicerTag() const;
  void CheckForCorrectPlacementOnProcessor();
  engine::Routine processThis();
  void OnProcessCompleted();
  void ResetThis() override;
  void onMachineDone() override { OnProcessCompleted(); }

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<JuiceMover>& t) {
    reflectItem(t);
    t.field("isOrangeJuice", &JuiceMover::isOrangeJuice)
        .field("isAppleJuice", &JuiceMover::isAppleJuice)
        .field("isPomgranadeJuice", &JuiceMover::isPomgranadeJuice)
        .field("beforeProcess", &JuiceMover::beforeProcess)
        .field("afterProcess", &JuiceMover::afterProcess)
        .field("minDeliveryDistance", &JuiceMover::minDeliveryDistance)
        .field("finalPosition", &JuiceMover::finalPosition)
        .method("OnProcessCompleted", &JuiceMover::OnProcessCompleted);
  }

 protected:
  bool pickUpAllowed() const override { return isProcessed; }

 private:
  TimedMachine* juicer() const;
};
