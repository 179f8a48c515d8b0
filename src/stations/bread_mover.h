#pragma once
// A slice of bread: carried from its bag into the toaster (the timed machine "ToastMachine"),
// it drops out of sight while the lever goes down and the toaster pulses; when the toaster is
// done the lever comes up and the toast rises out of the slot. Pressed, the toast is carried
// onto an empty plate, which then holds its `factoryID`; let go anywhere else it drops back
// into the toaster. A slice let go away from a free toaster is gone. Nothing burns.

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"

class BreadController;
class CoffeeMakerController;

class BreadMover : public engine::Component {
 public:
  bool isProcessed = false;
  bool isDragging = false;
  bool isProcessing = false;
  engine::Vec3 initPos;  // its local place in the toaster
  engine::Sprite afterSprite;
  engine::Sprite afterComplete;
  float minDeliveryDistance = 2;
  int factoryID = 0;
  engine::Ref<engine::GameObject> processorMachine;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<BreadController> _source;
  engine::Ref<engine::GameObject> serverPlate, target;
  engine::Sound popSound;  // through the toaster as the toast comes up
  Placement onPlate{{0, 0.2f, -0.22f}, {}, 1.2f, false, -90};

  void CheckForCorrectPlacementOnProcessor();
  engine::Routine processThis();
  engine::Routine ToasterHandelMover(int direc);
  engine::Routine ScaleBread();
  engine::Routine followInputTimeIndependent();
  void OnProcessCompleted();
  void ManageSecondDrag();
  void SecondDragTarget();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<BreadMover>& t) {
    t.field("afterSprite", &BreadMover::afterSprite)
        .field("afterComplete", &BreadMover::afterComplete)
        .field("minDeliveryDistance", &BreadMover::minDeliveryDistance)
        .field("factoryID", &BreadMover::factoryID)
        .field("popSound", &BreadMover::popSound)
        .field("onPlate", &BreadMover::onPlate)
        .method("OnProcessCompleted", &BreadMover::OnProcessCompleted);
  }

 private:
  CoffeeMakerController* toaster() const;
  void showToasting(bool on);
  void drawInSlot(bool inSlot);
  bool carried_ = false;
};
