#pragma once
// A taco shell: carried straight from its tray onto an empty plate, where it waits for its
// filling and then shows the whole taco.

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "levelplay/placement.h"

class TakoShellController;

class TakoMover : public engine::Component {
 public:
  float minDeliveryDistance = 2;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> serverPlate;
  engine::Vec3 initScale{1, 1, 1};
  bool isPlaced = false;
  bool carried_ = true;
  engine::Sprite afterSprite;  // the finished taco
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<TakoShellController> _source;
  Placement onPlate;             // where it lies on the plate
  core::IngredientIds plateIds;  // what it adds to the plate's deliveredProduct

  void UpDateTarget();
  void PlaceToPlate();
  void DoTutorialStuff();
  void OnCompleteMaking();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<TakoMover>& t) {
    t.field("minDeliveryDistance", &TakoMover::minDeliveryDistance, engine::notNegative("world units"))
        .field("isPlaced", &TakoMover::isPlaced)
        .field("afterSprite", &TakoMover::afterSprite)
        .field("onPlate", &TakoMover::onPlate)
        .field("plateIds", &TakoMover::plateIds)
        .method("OnCompleteMaking", &TakoMover::OnCompleteMaking)
        .method("DoTutorialStuff", &TakoMover::DoTutorialStuff);
  }
};
