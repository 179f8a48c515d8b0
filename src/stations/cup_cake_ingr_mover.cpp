#include "stations/cup_cake_ingr_mover.h"

#include "engine/scene.h"
#include "stations/cup_cake_controller.h"

engine::GameObject* CupCakeIngrMover::findTarget() { return engine::findWithTag("cupCakeTray"); }

// Each topping has its stage: batter an empty tray, cream a baked batch on its table, gems the
// cream. Too early it is not ready; too late the tray has it already.
const char* CupCakeIngrMover::refusalAt(engine::GameObject& tray) const {
  auto* c = tray.getComponent<CupCakeController>();
  if (!c) return nullptr;
  if (id == 1 && !c->isEmpty) return "GameScene.HasOne";
  if (id == 2 && !c->isReadyForCream)
    return c->isReadyForGems || c->isReadyToServe ? "GameScene.HasOne" : "GameScene.NotYet";
  if (id == 3 && !c->isReadyForGems) return c->isReadyToServe ? "GameScene.HasOne" : "GameScene.NotYet";
  return nullptr;
}

void CupCakeIngrMover::applyTo(engine::GameObject& tray) {
  auto* c = tray.getComponent<CupCakeController>();
  if (!c) return;
  if (id == 1 && c->isEmpty) c->FillAtta();
  if (id == 2) c->FillCream();
  if (id == 3) c->FillGems();
}
