#pragma once
// A dosa on the kitchen pan: laid by the batter spoon, it warms for `processTime` seconds; a
// filling dropped on it (before or after) decides which dosa it is. Warm and filled, it is
// pressed and carried onto an empty plate, which then holds the filling's product number. Let go
// anywhere else it goes back onto its pan. It never burns.

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"

class DosaController : public engine::Component {
 public:
  bool isReadyToServe = false;  // a filling lies on it
  bool isWarming = false;
  bool isWarm = false;
  float processTime = 5;
  engine::Sprite AfterSprite;
  engine::Vec3 warmScale{0.45f, 0.4f, 1};
  int factoryID = 0;  // the filling's product number, for the plate
  engine::Ref<engine::GameObject> serverPlate;
  engine::Ref<engine::GameObject> _pan;
  engine::Vec3 initPos;  // the pan's position
  engine::Ref<engine::GameObject> helpingHand;
  engine::Sound frysound;
  bool showTutorialToPlate = false;
  engine::Ref<engine::GameObject> target;
  float minDeliveryDistance = 2;
  Placement onPlate{{0, 0, -0.2f}};
  Placement onPan{{0.2f, 0, -0.02f}};  // where it goes back after a missed serve

  engine::Routine ProcessThis();
  void ManageDragToPlate();
  engine::Routine followInputTimeIndependent();
  void UpdateTarget();
  void ResetThis();
  void UpDateTutorial();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<DosaController>& t) {
    t.field("processTime", &DosaController::processTime)
        .field("AfterSprite", &DosaController::AfterSprite)
        .field("warmScale", &DosaController::warmScale)
        .field("frysound", &DosaController::frysound)
        .field("minDeliveryDistance", &DosaController::minDeliveryDistance)
        .field("onPlate", &DosaController::onPlate)
        .field("onPan", &DosaController::onPan)
        .method("ResetThis", &DosaController::ResetThis);
  }

 private:
  class KitchenPanController* pan() const;
};
