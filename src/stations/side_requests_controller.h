#pragma once
// The cup dispenser of machine-made drinks (a stack of cups, glasses or bowls). A press on it
// (tag "sideRequest", its own name, nothing in hand) takes out entry `sideReqID` of its
// templates: raw, to be carried onto the machine tagged `processorTag` (a SideRequestMover), or
// ready, to be carried straight to a customer. One item a second at most, none after the level.
//
//   SideRequestsController:
//     sideRequestsArray: [{prefab: sea/items/SlushCup}]
//     sideReqID: 1
//     originalId: 5                 # the product the drink is (the customer matches on it)
//     needsProcess: true
//     processorTag: coffeeMaker
//     itemPick: {sound: sfx/sea_cup_pick}
//
// An item taken out counts on the waste counter until a customer takes it; a raw one dropped
// away from a free machine, or a ready one nobody takes, goes back into the stack.

#include <string>
#include <vector>

#include "core/level_flags.h"
#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class SideRequestsController : public StationDispenser, public SideRequestsControllerStatics {
 public:
  std::vector<engine::Prefab> sideRequestsArray;  // entry i = sideReqID i + 1
  int sideReqID = 1;
  int originalId = 0;  // the product ID the item delivers
  bool needsProcess = false;
  std::string processorTag;
  std::vector<engine::Sprite> beforeAfterMat;  // [0] the stack's look while it gives raw items
  float delayTime = 1;
  bool canCreate = true;
  engine::Sound itemPick;

  SideRequestsController();

  void createSideRequest();     // a ready item
  void createRawSideRequest();  // a raw item for the machine

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<SideRequestsController>& t) {
    reflectPress(t);
    t.field("sideRequestsArray", &SideRequestsController::sideRequestsArray)
        .field("sideReqID", &SideRequestsController::sideReqID)
        .field("originalId", &SideRequestsController::originalId)
        .field("needsProcess", &SideRequestsController::needsProcess)
        .field("processorTag", &SideRequestsController::processorTag)
        .field("beforeAfterMat", &SideRequestsController::beforeAfterMat)
        .field("itemPick", &SideRequestsController::itemPick)
        .method("createSideRequest", &SideRequestsController::createSideRequest)
        .method("createRawSideRequest", &SideRequestsController::createRawSideRequest);
  }

 protected:
  void onPressed() override;

 private:
  engine::GameObject* make(bool raw);
  engine::Routine Rearm();
};
