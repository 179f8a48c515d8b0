/*
 * Carries one topping to a pizza and settles the matter in a single drop. While it is dragged,
 * each frame moves the piece and refreshes the pizza remembered under the pointer. Once it is let
 * go, an accepted topping becomes a child of that pizza, adds its number to the pizza's list and
 * stops updating.
 */
#include "stations/pizza_ingredient_mover.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/pizza_ingredient_controller.h"
#include "stations/pizza_mover.h"
#include "stations/station_pattern.h"

void PizzaIngredientMover::awake() { helpingHand = engine::findObject("HelpHand"); }

void PizzaIngredientMover::update() {
  if (!canGetDragged) return;
  // Out of its bowl under the finger from the start; its own collider off, so the pointer finds
  // the pizza under it.
  const stations::CarryStyle topping{.offset = {-0.2f, 0.2f, -0.9f}, .setsHand = false, .clearsHand = false};
  auto aim = [this] {
    stations::setCollider(&gameObject(), false);
    UpdateTarget();
  };
  if (stations::carryStep(gameObject(), carried_, topping, true, true, aim) != stations::CarryStep::LetGo) return;
  // Cleared before judging, because a refused piece keeps updating until its delayed destruction
  // and must not be judged twice.
  canGetDragged = false;
  CheckCorrectPlacement();
}

void PizzaIngredientMover::UpdateTarget() {
  engine::GameObject* hit = stations::pointerHit();
  // Moving on to something else keeps the last pizza hit, so the drop is then decided by distance
  // to it.
  if (hit && hit->compareTag("pizza")) target = hit;
}

void PizzaIngredientMover::CheckCorrectPlacement() {
  engine::GameObject* base = target.get();
  auto* pizza = base && base->compareTag("pizza") ? base->getComponent<PizzaMover>() : nullptr;
  // Also false without a pizza, so `base` is set whenever this holds. With ingredientIds {1, 3},
  // topping 2 is fresh and topping 3 is not.
  bool fresh =
      pizza && std::find(pizza->ingredientIds.begin(), pizza->ingredientIds.end(), Ids) == pizza->ingredientIds.end();
  if (fresh && stations::distance(base, &gameObject()) <= minDeliveryDistance) {
    if (PizzaIngredientController* src = _source.get()) src->useOne();
    transform().setParent(&base->transform(), true);
    // Has to follow setParent, because the position is local to the pizza.
    transform().setLocalPosition({engine::Random::range(-0.35f, 0.35f), engine::Random::range(-0.3f, 0.4f), -0.2f});
    stations::setUniformScale(&gameObject(), 0.5f);
    // PizzaMover::update watches the length of this list; the third entry turns the base into a
    // topped pizza.
    pizza->ingredientIds.push_back(Ids);
    setEnabled(false);
    DoHelpingStuff();
    return;
  }
  // The pizza in reach has this topping; a plate without a pizza base needs the base first.
  if (pizza && !fresh) {
    stations::refuseInReach(base, gameObject(), minDeliveryDistance, "GameScene.HasOne");
  } else if (!pizza) {
    if (engine::GameObject* plate = stations::plateUnderPointer()) stations::refuse(plate, "GameScene.BaseFirst");
  }
  // A fresh topping let go too far from its pizza also ends here, without a message.
  stations::addWaste(-1);
  engine::destroy(&gameObject(), 0.15f);
}

void PizzaIngredientMover::DoHelpingStuff() { stations::tutorialStep(); }
