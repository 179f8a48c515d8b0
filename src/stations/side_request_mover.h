#pragma once
// A machine-made side request: a cup, glass or bowl from a cup dispenser (SideRequestsController)
// carried raw onto its machine, made there, then carried to a customer (a direct-delivery item).
// Its kind says which machine makes it (found by tag) and where it stands on it:
//
//   kind               machine tag                      its place on the machine
//   coffee-machine     "coffeeMaker"                    (0.032, -0.187, -0.3)
//   juice              "juicemaker"                     (-0.09, -0.16, -0.3)
//   orange / apple /   "orangeJuiceMaker" ...           its glass place, hidden while pressed,
//     pomegranate                                       then stretched full (1, 1.7, 1)
//   ice cream 1-3      "icecreammaker1" ...             where it stands (made at once)
//   soup               "soup"                           where it stands (a bowl of the pot)
//   popcorn            "coffeeMaker"                    its box's place by the batch machine
//
// `onMachine` in the template replaces the kind's place. The machine is a TimedMachine (the
// drink machine, CoffeeMakerController, is one): it works for its time and tells the item when
// it is done. A served item tells its holder (its machine, the popcorn or soup pot) that it
// has gone; a refused one goes back to its place on the machine.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"
#include "stations/direct_delivery_item.h"

class TimedMachine;

class SideRequestMover : public DirectDeliveryItem {
 public:
  int sideReqID = 0;
  int originalReqId = 0;  // the product it delivers
  bool needsProcess = false;
  std::string processorTag;
  std::vector<engine::Sprite> beforeAfterMat;  // [0] raw look, [1] finished look
  bool isJuice = false, isIceCream1 = false, isIceCream2 = false, isIceCream3 = false, isOrangeJuice = false,
       isAppleJuice = false, isPomgranadeJuice = false, isSoup = false, isPopCorn = false;
  bool processFlag = false, isProcessing = false, isProcessed = false, isFinished = false, canGetDragged = true;
  engine::Ref<engine::GameObject> processorMachine, target;
  float minDeliveryDistance = 1.8f;
  engine::Ref<engine::GameObject> coffeeLabel, coffeeSmoke;  // shown while and after it is made
  engine::Ref<engine::GameObject> HelpingHand;
  engine::Vec3 currentDragPos;
  float myDistance = 0;
  Placement onMachine;  // its place on the machine; unset: its kind's

  SideRequestMover();

  engine::Routine processRawSideReq();
  void ResetThis() override;
  void OnCorrectlyServed() override;
  void onMachineDone() override;

  // Which machine a kind goes to, and where it stands there.
  std::string machineTag() const;
  engine::Vec3 placeOnMachine() const;
  bool attachesToMachine() const { return !isIceCream() && !isSoup && !isPopCorn; }
  // The bowl place of a soup bowl: the digit at position 4 of its name ("Soup2" is place 2).
  static int soupPlaceOf(const std::string& bowlName);

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<SideRequestMover>& t) {
    reflectItem(t);
    t.field("sideReqID", &SideRequestMover::sideReqID)
        .field("originalReqId", &SideRequestMover::originalReqId)
        .field("needsProcess", &SideRequestMover::needsProcess)
        .field("processorTag", &SideRequestMover::processorTag)
        .field("beforeAfterMat", &SideRequestMover::beforeAfterMat)
        .field("isJuice", &SideRequestMover::isJuice)
        .field("isIceCream1", &SideRequestMover::isIceCream1)
        .field("isIceCream2", &SideRequestMover::isIceCream2)
        .field("isIceCream3", &SideRequestMover::isIceCream3)
        .field("isOrangeJuice", &SideRequestMover::isOrangeJuice)
        .field("isAppleJuice", &SideRequestMover::isAppleJuice)
        .field("isPomgranadeJuice", &SideRequestMover::isPomgranadeJuice)
        .field("isSoup", &SideRequestMover::isSoup)
        .field("isPopCorn", &SideRequestMover::isPopCorn)
        .field("isProcessed", &SideRequestMover::isProcessed)
        .field("minDeliveryDistance", &SideRequestMover::minDeliveryDistance)
        .field("coffeeLabel", &SideRequestMover::coffeeLabel)
        .field("coffeeSmoke", &SideRequestMover::coffeeSmoke)
        .field("onMachine", &SideRequestMover::onMachine)
        .method("processRawSideReq", &SideRequestMover::processRawSideReq);
  }

 protected:
  bool pickUpAllowed() const override { return isProcessed && readyToServe; }

 private:
  bool fromStack_ = true;  // made under the finger: carried from its stack until first let go
  bool isIceCream() const { return isIceCream1 || isIceCream2 || isIceCream3; }
  bool isFruitGlass() const { return isOrangeJuice || isAppleJuice || isPomgranadeJuice; }
  bool comesMade() const { return isPopCorn || isIceCream() || isSoup; }
  TimedMachine* machine() const;
  void putOnMachine();
  void deliverReady();
  void setLook(size_t i);
};
