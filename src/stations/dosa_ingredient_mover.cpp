/*
 * Carries a filling while the button is held and judges its drop once. A successful drop parents
 * the filling to the dosa and sets the two fields DosaController reads when serving:
 * isReadyToServe and factoryID.
 */
#include "stations/dosa_ingredient_mover.h"

#include "engine/scene.h"
#include "stations/dosa_controller.h"
#include "stations/dosa_ingredients.h"
#include "stations/station_pattern.h"

void DosaIngredientMover::update() {
  if (isDropped) return;
  if (stations::buttonHeld() && canGetDragged) {
    FollowFinger();
    return;
  }
  // The drop is judged only when no pointer is down at all.
  if (stations::anyPointerDown()) return;
  isDropped = true;
  canGetDragged = false;
  stations::liftForCarry(&gameObject(), false);
  CheckForCollision();
}

void DosaIngredientMover::FollowFinger() {
  transform().setPosition(stations::carriedAt(-0.2f, 0.2f, -0.9f));
  stations::liftForCarry(&gameObject(), true);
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
  // A filling becomes the dosa's child, so a child count above zero means the dosa is already
  // filled and this one is refused.
  if (dc && dosa->childCount() == 0) {
    // Stock is charged here, after the dosa has accepted the filling, so a missed drop costs
    // nothing.
    if (DosaIngredients* src = _source.get()) src->useOne();
    transform().setParent(&dosa->transform(), true);
    transform().setLocalPosition({0, 0, -0.2f});
    stations::setUniformScale(&gameObject(), 2);
    dc->isReadyToServe = true;
    dc->factoryID = productId;
    setEnabled(false);
    return;
  }
  engine::destroy(&gameObject(), 0.3f);
}
