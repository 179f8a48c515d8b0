#pragma once
// An egg on its way to a shakshuka base: it follows the finger and, let go less than a unit from
// a base without an egg, cracks onto it and starts the dish's last cooking. Anywhere else it is
// gone 0.2 s later. It costs nothing.

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class EggShakshukaMover : public engine::Component {
 public:
  engine::Vec3 initScale{1, 1, 1};
  engine::Ref<engine::GameObject> target;  // the base it aims at
  bool isPlaced = false;                   // its drop has been judged
  engine::Sprite afterSprite;              // its look on the base
  engine::Sound crackSfx;                  // when it lands on a base
  float minDeliveryDistance = 1;

  void UpDateTarget();
  void CheckForPlacement();

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<EggShakshukaMover>& t) {
    t.field("afterSprite", &EggShakshukaMover::afterSprite)
        .field("crackSfx", &EggShakshukaMover::crackSfx)
        .field("minDeliveryDistance", &EggShakshukaMover::minDeliveryDistance)
        .method("CheckForPlacement", &EggShakshukaMover::CheckForPlacement);
  }

 private:
  bool carried_ = true;  // made under the finger
};
