#pragma once
// The batch popcorn machine: a tap (tag "popcornmaker", its own name) starts it; after its
// making time it lays a whole batch of boxes at its feet, side requests ready to serve
// (SideRequestMover, popcorn kind). It can be started again once two of its boxes have been
// served; a new batch fills only the places left empty, so a box still waiting keeps its place.
//
//   PopCornController:
//     PopCorn: {prefab: sea/items/PopcornBox}
//     createPos: [[-0.35, -0.95, -0.1], [0.3, -0.95, -0.1]]   # the batch, local to the machine
//     productId: sea_beach/3                                   # the product a box delivers
//
// Every box laid counts on the waste counter until a customer takes it.

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/item_holder.h"

class PopCornController : public engine::Component, public ItemHolder {
 public:
  engine::Prefab PopCorn;
  engine::Ref<engine::GameObject> smoke;
  float burningTime = 10;
  std::vector<engine::Vec3> createPos;
  bool isProcessing = false;
  engine::Ref<engine::GameObject> door;
  // Boxes served since the machine was last started; a level starts it at 0.
  inline static int ServedPopCornCount = 0;
  engine::Ref<engine::GameObject> HelpingHand;
  engine::Sound _popcornSound;
  core::ProductNumber productId{3};
  int sideReqID = 1;

  void ManageClick();
  void ProcessPopcornCreation();
  engine::Routine AddPopcornToStage();
  void playSound();
  // The box of place `i`, or null when the place is empty.
  engine::GameObject* boxAt(int i) const;

  void itemServed(engine::GameObject& box) override;

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<PopCornController>& t) {
    t.field("PopCorn", &PopCornController::PopCorn)
        .field("smoke", &PopCornController::smoke)
        .field("burningTime", &PopCornController::burningTime)
        .field("createPos", &PopCornController::createPos)
        .field("door", &PopCornController::door)
        .field("_popcornSound", &PopCornController::_popcornSound)
        .field("productId", &PopCornController::productId)
        .field("sideReqID", &PopCornController::sideReqID)
        .method("ProcessPopcornCreation", &PopCornController::ProcessPopcornCreation)
        .method("playSound", &PopCornController::playSound);
  }
};
