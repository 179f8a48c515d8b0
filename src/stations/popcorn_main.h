#pragma once
// The slot popcorn machine (a popper with three serving spots): each tap (tag "sideRequest",
// its own name, nothing in hand) makes one box in the first free spot, after `processTime`
// seconds; one box at a time, none while every spot holds one. The boxes are PopCornMover
// items, which free their spot when served.
//
//   PopCornMain:
//     PopcornObject: {prefab: sea/items/PopcornBoxSlot}
//     CornAnim: {ref: Popper/Popping}
//     emptyPosition: [[-0.55, -0.1, -0.1], [0, -0.1, -0.1], [0.55, -0.1, -0.1]]  # local
//     processTime: 3
//     productId: sea_beach/3

#include <vector>

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/item_holder.h"

class PopCornMain : public engine::Component, public ItemHolder {
 public:
  engine::Prefab PopcornObject;
  engine::Ref<engine::GameObject> CornAnim;
  engine::Vec3 initPos;
  float processTime = 3;
  inline static bool isEmpty = true;
  core::ProductNumber productId;
  inline static std::vector<bool> emptySpace;  // the spots, true when free (shared by the scene)
  std::vector<engine::Vec3> emptyPosition;
  engine::Ref<engine::GameObject> HelpingHand;
  int nextIndex = -1;
  inline static bool isWorking = false;
  engine::Ref<engine::GameObject> newCorn;
  engine::Sound processSfx;  // as a box starts popping

  void ManageClick();
  int GetEmptyIndex() const;
  void CreateNewPopcorn();
  engine::Routine ProcessPopcornMaking();

  void itemServed(engine::GameObject& box) override;

  void awake() override;
  void start() override;
  void update() override { ManageClick(); }

  static void reflect(engine::TypeBuilder<PopCornMain>& t) {
    t.field("PopcornObject", &PopCornMain::PopcornObject)
        .field("CornAnim", &PopCornMain::CornAnim)
        .field("processTime", &PopCornMain::processTime)
        .field("productId", &PopCornMain::productId)
        .field("emptyPosition", &PopCornMain::emptyPosition)
        .field("processSfx", &PopCornMain::processSfx)
        .method("CreateNewPopcorn", &PopCornMain::CreateNewPopcorn);
  }
};
