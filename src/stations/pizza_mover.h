#pragma once
// A pizza, from the bare base to the baked dish. The base is laid on an empty plate (it holds the
// plate with `productId` while it lies there); three different toppings make it a topped pizza;
// pressed, it goes into a free slot of the oven, which frees its plate; baked after
// `processTime` seconds, it is pressed again and served onto an empty plate as the dish 2, 3, 4,
// 5. A pizza never burns; a missed move sends it back where it came from.

#include <vector>

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"

class PizzaController;
class PlateController;

class PizzaMover : public engine::Component {
 public:
  engine::Ref<engine::GameObject> serverPlate;
  core::IngredientNumber productId;  // written on the plate while the bare base lies on it
  float processTime = 5;
  std::vector<int> ingredientIds;                // toppings on the base, in placement order
  std::vector<engine::Sprite> AfterPizzaSprite;  // [0] topped, [1] baked
  float minPlateDistance = 2;
  bool gotoPlate = true;
  bool readyToMoveToMachine = false;
  bool isProcessing = false;
  bool isProcessed = false;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> pizzaMachine;
  int _indexToMachine = -1;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<PizzaController> _source;
  float minDeliveryDistance = 2;
  float ovenDistance = 2.5f;                  // how near the oven a topped pizza must be let go
  engine::Sound ovenSound;                    // through the oven, as a pizza goes in
  engine::Sound bakedSound;                   // through the oven when baked (none: ovenSound)
  core::IngredientIds plateIds;               // the served dish on the plate
  Placement onPlate{{0.1f, 0.18f, -0.05f}};   // the bare base, holding its plate
  Placement backOnPlate{{0, 0.15f, -0.05f}};  // a topped pizza that missed the oven
  Placement inSlot{{0, 0, -0.1f}};            // in its oven slot
  Placement servedOnPlate{{0, 0, -0.2f}};     // baked, on the plate

  void UpdateTarget();
  void CheckForCorrectPlacement();
  void ManageClickPlateToMachine();
  engine::Routine MoveToMachine();
  void PlaceToMachine(int _freeIndex);
  engine::Routine ProcessPizza();
  void AfterProcessComplete();
  void DragToPlate();
  engine::Routine followInputTimeIndependent();
  void ResetToPlate();
  void ResetToMachine();
  void ResetMachineStatus();
  void DoHelpingStuff();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<PizzaMover>& t) {
    t.field("productId", &PizzaMover::productId)
        .field("processTime", &PizzaMover::processTime)
        .field("AfterPizzaSprite", &PizzaMover::AfterPizzaSprite)
        .field("minDeliveryDistance", &PizzaMover::minDeliveryDistance)
        .field("ovenDistance", &PizzaMover::ovenDistance)
        .field("ovenSound", &PizzaMover::ovenSound)
        .field("bakedSound", &PizzaMover::bakedSound)
        .field("plateIds", &PizzaMover::plateIds)
        .field("onPlate", &PizzaMover::onPlate)
        .field("backOnPlate", &PizzaMover::backOnPlate)
        .field("inSlot", &PizzaMover::inSlot)
        .field("servedOnPlate", &PizzaMover::servedOnPlate)
        .method("ResetToPlate", &PizzaMover::ResetToPlate)
        .method("ResetToMachine", &PizzaMover::ResetToMachine);
  }

 private:
  class PizzaMachineController* oven() const;
  engine::GameObject* slot() const;
  bool judged_ = false;  // the bare base's drop has been judged
  bool baseCarried_ = true;
  bool carried_ = false;
};
