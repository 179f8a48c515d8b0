#include "stations/donut_ingred_mover.h"

#include "engine/scene.h"
#include "stations/bakery_donut_mover.h"
#include "stations/station_pattern.h"

engine::GameObject* DonutIngredMover::findTarget() { return engine::findWithTag("targetDonut"); }

void DonutIngredMover::retarget() {
  if (engine::GameObject* hit = stations::pointerHit(); hit && hit->compareTag("targetDonut")) target_ = hit;
}

// Cream on a plain donut, chocolate on the cream: too early it is not ready, too late it has it.
const char* DonutIngredMover::refusalAt(engine::GameObject& donut) const {
  auto* d = donut.getComponent<BakeryDonutMover>();
  if (!d) return nullptr;
  if (id == 1 && !d->readyForCream) return "GameScene.HasOne";
  if (id == 2 && !d->readyForchoklate) return d->readyForCream ? "GameScene.NotYet" : "GameScene.HasOne";
  return nullptr;
}

void DonutIngredMover::applyTo(engine::GameObject& donut) {
  auto* d = donut.getComponent<BakeryDonutMover>();
  if (!d) return;
  // Any id other than 1 or 2 leaves the donut unchanged.
  if (id == 1) d->AddCreamToDonut();
  if (id == 2) d->AddChocklateToDonut();
}
