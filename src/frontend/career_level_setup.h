#pragma once
// One level of the older career map: open once the career has advanced far enough, it shows its
// number, else "Locked" at half transparency with its collider off.

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class CareerLevelSetup : public engine::Component {
 public:
  int levelID = 1;
  int levelPrize = 150;
  int careerGoalBallance = 1500;
  int careerAvailableTime = 300;
  bool canUseCandy = true;
  std::vector<int> availableProducts;  // product IDs of the level
  engine::Ref<engine::Label> label;

  bool locked() const;
  // The keys a tap on this level writes for the play scene.
  void saveCareerKeys() const;

  void start() override;

  static void reflect(engine::TypeBuilder<CareerLevelSetup>& t) {
    t.field("levelID", &CareerLevelSetup::levelID)
        .field("levelPrize", &CareerLevelSetup::levelPrize)
        .field("careerGoalBallance", &CareerLevelSetup::careerGoalBallance)
        .field("careerAvailableTime", &CareerLevelSetup::careerAvailableTime)
        .field("canUseCandy", &CareerLevelSetup::canUseCandy)
        .field("availableProducts", &CareerLevelSetup::availableProducts)
        .field("label", &CareerLevelSetup::label);
  }
};
