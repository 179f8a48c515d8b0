/*
 * Applies a carried topping to the targeted donut, with id choosing the BakeryDonutMover call;
 * retarget() changes the target only when the pointer hits a "targetDonut".
 */
#include "stations/donut_ingred_mover.h"

#include "engine/scene.h"
#include "stations/bakery_donut_mover.h"
#include "stations/station_pattern.h"

engine::GameObject* DonutIngredMover::findTarget() { return engine::findWithTag("targetDonut"); }

void DonutIngredMover::retarget() {
  if (engine::GameObject* hit = stations::pointerHit(); hit && hit->compareTag("targetDonut")) target_ = hit;
}

void DonutIngredMover::applyTo(engine::GameObject& donut) {
  auto* d = donut.getComponent<BakeryDonutMover>();
  if (!d) return;
  // Any id other than 1 or 2 leaves the donut unchanged.
  if (id == 1) d->AddCreamToDonut();
  if (id == 2) d->AddChocklateToDonut();
}
