#include "stations/dosa_ingredient_mover.h"

#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/dosa_controller.h"
#include "stations/dosa_ingredients.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/station_pattern.h"

void DosaIngredientMover::update() {
  if (isDropped) return;
  // Out of its bowl under the finger from the start; let go, it is judged once.
  const stations::CarryStyle filling{.offset = {-0.2f, 0.2f, -0.9f}, .setsHand = false, .clearsHand = false};
  if (stations::carryStep(gameObject(), carried_, filling, canGetDragged, true) != stations::CarryStep::LetGo) return;
  isDropped = true;
  canGetDragged = false;
  CheckForCollision();
}

void DosaIngredientMover::CheckForCollision() {
  // Strictly closer than the reach, the first dosa in scene order.
  for (engine::GameObject* d : engine::findAllWithTag("dosa")) {
    if (stations::distance(d, &gameObject()) < minDeliveryDistance) {
      target = d;
      break;
    }
  }
  engine::GameObject* dosa = target.get();
  auto* dc = dosa ? dosa->getComponent<DosaController>() : nullptr;
  if (dc && dosa->childCount() == 0) {
    if (DosaIngredients* src = _source.get()) src->useOne();
    transform().setParent(&dosa->transform(), true);
    transform().setLocalPosition({0, 0, -0.2f});
    stations::setUniformScale(&gameObject(), 2);
    dc->isReadyToServe = true;
    dc->factoryID = productId;
    setEnabled(false);
    return;
  }
  // A dosa in reach has its filling; a pan without a dosa needs the batter first.
  if (dc) {
    stations::refuse(dosa, "GameScene.HasOne");
  } else if (engine::GameObject* hit = stations::pointerHit(); hit && hit->getComponent<KitchenPanController>()) {
    stations::refuse(hit, "GameScene.BaseFirst");
  }
  engine::destroy(&gameObject(), 0.3f);
}
