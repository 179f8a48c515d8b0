#pragma once
// A serving plate: stations put finished items on it, the player drags it to a customer, who
// takes its ingredient IDs, or to the trash bin, which empties it.

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/level_flags.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "levelplay/placement.h"

class PlateController : public engine::Component, public PlateControllerStatics {
 public:
  int itemOnPlate = 0;                                           // 0: the plate cannot be picked up
  std::vector<int> deliveredProduct;                             // ingredient IDs in the order they were added
  std::vector<engine::Ref<engine::GameObject>> IngredientsList;  // the item objects on the plate
  engine::Vec3 initialPosition;
  engine::Ref<engine::GameObject> trashbin;
  engine::Sound trashSfx;
  // The finished burgers and the sandwich the plate recognises: in data, the ingredients of a
  // catalogue product ({product: restaurant/VegBurger}).
  core::IngredientIds vegBurgerIngrIds, eggBurgerIngrIds, chickenBurgerIngrIds;
  core::IngredientIds SandwitchIngredId;
  // The dish being assembled ("burger", "hotdog", "sandwitch", "omlate"), chosen by the first
  // ingredient on an empty plate; what each dish accepts is the theme catalogue's.
  std::string itemToMake;
  engine::Ref<engine::GameObject> veg_BurgerToShow, egg_BurgerToShow, chicken_BurgerToShow;
  // The finished sandwich shown in place of its pieces once the plate recognises it (theme 3).
  engine::Ref<engine::GameObject> sandwich_ToShow;
  bool traceBinMasGivenVeg = false, traceBinMasGivenNonVeg = false;
  engine::RaycastHit hitInfo;

  // canDeliverOrder (PlateControllerStatics): plates may be picked up, and customers and the
  // bin measure their reach to the carried plate. Off for 0.25 s after a plate returns.

  // Puts an item on this plate, the one way every station does it: the item is tagged
  // "deliveryQueueItem" and its collider goes off; it lies at `where`, stacked over the items
  // already here; it is counted and listed, and its ingredient IDs are appended.
  void AddItem(engine::GameObject& item, const std::vector<int>& ingredientIds, const Placement& where);
  // The same at one fixed local place (nothing when `item` is null).
  void AddItem(engine::GameObject* item, const std::vector<int>& ingredientIds, engine::Vec3 local) {
    if (item) AddItem(*item, ingredientIds, Placement{local});
  }
  void CheckForFinalProcess();  // theme 1: a finished burger; theme 3: a sandwich
  void ClearPlate();            // hides the finished-burger and sandwich pictures
  void ResetPlateToInitial();   // back to the start position, content kept
  void resetPosition();         // empties into the bin when over it, then returns
  void ClearPlateAlert();       // the wrong-burger hint
  // Empties the plate: destroys its items and clears its lists and burger flags.
  void EmptyPlate();

  void awake() override;
  void start() override;
  void update() override;

  bool carrying() const { return carrying_; }  // it follows the pointer now

  static void reflect(engine::TypeBuilder<PlateController>& t) {
    t.field("itemOnPlate", &PlateController::itemOnPlate)
        .field("deliveredProduct", &PlateController::deliveredProduct)
        .field("trashbin", &PlateController::trashbin)
        .field("trashSfx", &PlateController::trashSfx)
        .field("vegBurgerIngrIds", &PlateController::vegBurgerIngrIds)
        .field("eggBurgerIngrIds", &PlateController::eggBurgerIngrIds)
        .field("chickenBurgerIngrIds", &PlateController::chickenBurgerIngrIds)
        .field("SandwitchIngredId", &PlateController::SandwitchIngredId)
        .field("itemToMake", &PlateController::itemToMake)
        .field("veg_BurgerToShow", &PlateController::veg_BurgerToShow)
        .field("egg_BurgerToShow", &PlateController::egg_BurgerToShow)
        .field("chicken_BurgerToShow", &PlateController::chicken_BurgerToShow)
        .field("sandwich_ToShow", &PlateController::sandwich_ToShow)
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
  std::vector<engine::GameObject*> customers_;  // kept from frame to frame while carried
};
