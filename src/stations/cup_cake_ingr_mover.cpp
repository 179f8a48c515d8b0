/*
 * Finds the cupcake tray and turns the carried topping's id into a fill. Batter needs the isEmpty
 * check here; cream and gems are checked by the tray.
 */
#include "stations/cup_cake_ingr_mover.h"

#include "engine/scene.h"
#include "stations/cup_cake_controller.h"

engine::GameObject* CupCakeIngrMover::findTarget() { return engine::findWithTag("cupCakeTray"); }

void CupCakeIngrMover::applyTo(engine::GameObject& tray) {
  auto* c = tray.getComponent<CupCakeController>();
  if (!c) return;
  if (id == 1 && c->isEmpty) c->FillAtta();
  if (id == 2) c->FillCream();
  if (id == 3) c->FillGems();
}
