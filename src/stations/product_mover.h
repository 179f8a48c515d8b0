#pragma once
// One item class for every ingredient a stocked dispenser hands out: burger parts (an egg and a
// sauce among them), hot-dog parts, sandwich and omelette parts, seafood and its garnishes.
// Flags on the template choose the path: uncooked (straight onto the plate), raw (onto a grill
// or the hot-dog grill: 3 s cooking, 5 s warm, then it burns) or boiled (into the boil machine:
// 3 s, then warm for ever). The first carry follows the finger from the dispenser at once;
// later carries need a press on the item. Where it lies on its processor and on the plate are
// fields of its template; the defaults are the burger pieces': on the grill's middle, and
// stacked on the plate, 0.15 higher and 0.05 nearer for every piece already there.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"

class IngredientsController;
class PlateController;
class StationProcessor;

class ProductMover : public engine::Component {
 public:
  int factoryID = 0;          // ingredient ID, given by the dispenser
  bool needsProcess = false;  // raw: given by the dispenser
  bool needsBoil = false;
  bool isHotDog = false, isEgg = false, isLobisterFry = false, isLobsterBoil = false, isLeaf = false, isOnion = false,
       isLemon = false, isFish = false, isCrab = false, isRohu = false;
  bool isProcessed = false, isOverburned = false, isProcessing = false;
  std::vector<engine::Sprite> beforeAfterMat;   // [1]: the sauce's look once on the plate
  std::vector<engine::Sprite> beforeAfterSprt;  // [0] raw, [1] cooked, [2] burnt
  engine::Ref<engine::GameObject> target;
  bool canGetDragged = true;
  engine::Ref<engine::GameObject> serverPlate, grill, trashBin, HotDogGrill, boilMachine;
  bool isFinished = false;
  float minDeliveryDistance = 2;
  engine::Vec3 initScale{1, 1, 1};
  engine::Ref<IngredientsController> _parent;  // the dispenser: its stock drops when the item is used
  engine::Ref<engine::GameObject> helpingHand;
  std::string processorTag;  // given by the dispenser; the kind flags choose the processor

  // Where it lies: dropped on its processor, put on a plate uncooked or cooked, and back on its
  // processor after a missed serve or discard.
  Placement onProcessor{{-0.084f, -0.17f, -0.01f}};
  Placement onPlate{{0, 0.1f, -0.05f}, {0, 0.15f, -0.05f}};
  Placement onPlateCooked{{0, 0.1f, -0.05f}, {0, 0.15f, -0.05f}};
  Placement afterMissedServe{{-0.084f, -0.17f, -0.01f}};
  Placement afterMissedDiscard{{-0.084f, -0.17f, -0.01f}};

  void UpDateTarget();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  engine::Routine processRawIngredient();
  void manageSecondDrag();
  void SecondGragTarget();
  engine::Routine followInputTimeIndependent();
  bool CheckForAcceptance();
  void manageDiscard();
  engine::Routine discardIngredient();
  void ShowBurnAlert();
  void FreeCapturedPan();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<ProductMover>& t) {
    t.field("factoryID", &ProductMover::factoryID, engine::notNegative("an ingredient number"))
        .field("needsProcess", &ProductMover::needsProcess)
        .field("needsBoil", &ProductMover::needsBoil)
        .field("isHotDog", &ProductMover::isHotDog)
        .field("isEgg", &ProductMover::isEgg)
        .field("isLobisterFry", &ProductMover::isLobisterFry)
        .field("isLobsterBoil", &ProductMover::isLobsterBoil)
        .field("isLeaf", &ProductMover::isLeaf)
        .field("isOnion", &ProductMover::isOnion)
        .field("isLemon", &ProductMover::isLemon)
        .field("isFish", &ProductMover::isFish)
        .field("isCrab", &ProductMover::isCrab)
        .field("isRohu", &ProductMover::isRohu)
        .field("beforeAfterMat", &ProductMover::beforeAfterMat)
        .field("beforeAfterSprt", &ProductMover::beforeAfterSprt)
        .field("minDeliveryDistance", &ProductMover::minDeliveryDistance, engine::notNegative("world units"))
        .field("processorTag", &ProductMover::processorTag)
        .field("onProcessor", &ProductMover::onProcessor)
        .field("onPlate", &ProductMover::onPlate)
        .field("onPlateCooked", &ProductMover::onPlateCooked)
        .field("afterMissedServe", &ProductMover::afterMissedServe)
        .field("afterMissedDiscard", &ProductMover::afterMissedDiscard)
        .method("ShowBurnAlert", &ProductMover::ShowBurnAlert)
        .method("FreeCapturedPan", &ProductMover::FreeCapturedPan);
  }

 private:
  bool carried_ = true;  // made under the finger: carried until it is first let go
  bool cooks() const { return needsProcess || needsBoil; }
  engine::GameObject* processorObject() const;  // the hot-dog grill for a hot dog, else `grill`
  StationProcessor* processor() const;
  void useStock();
  void burn();
  void showBurnCountdown(float progress);  // -1 hides it
  void serveCooked(PlateController& plate);
  void refuseRawOnPlate();
};
