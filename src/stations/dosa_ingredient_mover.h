#pragma once
// A dosa filling: it follows the finger from its bowl and, let go less than a unit from a dosa
// that has no filling yet, lies on it and makes it the dosa of `productId`. Anywhere else it is
// gone 0.3 s later, costing no stock.

#include "core/catalogue.h"
#include "engine/object.h"
#include "engine/reflect.h"

class DosaIngredients;

class DosaIngredientMover : public engine::Component {
 public:
  core::IngredientNumber productId;  // what the dosa hands to the plate
  bool canGetDragged = true;
  bool isDropped = false;
  bool carried_ = true;
  engine::Ref<DosaIngredients> _source;
  engine::Ref<engine::GameObject> target;  // the dosa it lands on
  float minDeliveryDistance = 1;

  void CheckForCollision();

  void update() override;

  static void reflect(engine::TypeBuilder<DosaIngredientMover>& t) {
    t.field("productId", &DosaIngredientMover::productId)
        .field("minDeliveryDistance", &DosaIngredientMover::minDeliveryDistance);
  }
};
