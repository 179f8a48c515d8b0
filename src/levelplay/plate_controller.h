#pragma once
// A serving plate: stations put finished items on it, the player drags it to a customer, who
// takes its ingredient IDs, or to the trash bin, which empties it.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

class PlateController : public engine::Component {
 public:
  int itemOnPlate = 0;                                           // 0: the plate cannot be picked up
  std::vector<int> deliveredProduct;                             // ingredient IDs in the order they were added
  std::vector<engine::Ref<engine::GameObject>> IngredientsList;  // the item objects on the plate
  engine::Vec3 initialPosition;
  engine::Ref<engine::GameObject> trashbin;
  engine::Sound trashSfx;
  std::vector<int> vegBurgerIngrIds, eggBurgerIngrIds, chickenBurgerIngrIds;
  std::vector<int> SandwitchIngredId;
  // The dish being assembled ("burger", "hotdog", "sandwitch", "omlate"), chosen by the first
  // ingredient on an empty plate, and the ingredients each dish accepts (editor).
  std::string itemToMake;
  std::vector<int> BurgerIngredId, HotDogIngredId;
  engine::Ref<engine::GameObject> veg_BurgerToShow, egg_BurgerToShow, chicken_BurgerToShow;
  bool traceBinMasGivenVeg = false, traceBinMasGivenNonVeg = false;
  engine::RaycastHit hitInfo;

  // Plates may be picked up, and customers and the bin measure their reach to the carried
  // plate. Off for 0.25 s after a plate returns to its place.
  static bool canDeliverOrder;

  // What a station does when it serves an item onto this plate: the item becomes a child at
  // `local`, is counted, listed and its ingredient IDs appended (steps 1-5 of serving).
  void AddItem(engine::GameObject* item, const std::vector<int>& ingredientIds, engine::Vec3 local);
  void CheckForFinalProcess();  // theme 1: a finished burger; theme 3: a sandwich
  void ClearPlate();            // hides the finished-burger pictures
  void ResetPlateToInitial();   // back to the start position, content kept
  void resetPosition();         // empties into the bin when over it, then returns
  void ClearPlateAlert();       // the wrong-burger hint
  // Empties the plate: destroys its items and clears its lists and burger flags.
  void EmptyPlate();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<PlateController>& t) {
    t.field("itemOnPlate", &PlateController::itemOnPlate)
        .field("deliveredProduct", &PlateController::deliveredProduct)
        .field("trashbin", &PlateController::trashbin)
        .field("trashSfx", &PlateController::trashSfx)
        .field("vegBurgerIngrIds", &PlateController::vegBurgerIngrIds, engine::notNegative("ingredient numbers"))
        .field("eggBurgerIngrIds", &PlateController::eggBurgerIngrIds, engine::notNegative("ingredient numbers"))
        .field("chickenBurgerIngrIds", &PlateController::chickenBurgerIngrIds,
               engine::notNegative("ingredient numbers"))
        .field("SandwitchIngredId", &PlateController::SandwitchIngredId, engine::notNegative("ingredient numbers"))
        .field("itemToMake", &PlateController::itemToMake)
        .field("BurgerIngredId", &PlateController::BurgerIngredId, engine::notNegative("ingredient numbers"))
        .field("HotDogIngredId", &PlateController::HotDogIngredId, engine::notNegative("ingredient numbers"))
        .field("veg_BurgerToShow", &PlateController::veg_BurgerToShow)
        .field("egg_BurgerToShow", &PlateController::egg_BurgerToShow)
        .field("chicken_BurgerToShow", &PlateController::chicken_BurgerToShow)
        .method("CheckForFinalProcess", &PlateController::CheckForFinalProcess)
        .method("ClearPlate", &PlateController::ClearPlate)
        .method("ResetPlateToInitial", &PlateController::ResetPlateToInitial)
        .method("resetPosition", &PlateController::resetPosition)
        .method("ClearPlateAlert", &PlateController::ClearPlateAlert);
  }

 private:
  engine::Routine Carry();
  engine::Routine ReArmDelivery();
  void HideItemSprites();
  void LiftForCarry(bool lifted);
  bool carrying_ = false;
  struct Lifted {
    engine::Ref<engine::SpriteRenderer> renderer;
    std::string layer;
    int order;
  };
  std::vector<Lifted> lifted_;
};
