#pragma once
// The candy station: hands out candies that refill a customer's patience when dropped on the
// customer. Five per level; five more can be bought with coins earned in the level.

#include "core/level_flags.h"
#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class CandyController : public engine::Component, public CandyControllerStatics {
 public:
  engine::Prefab candyGO;
  engine::Ref<engine::GameObject> ingameCandyIcon;     // faded when no candy is left
  engine::Ref<engine::GameObject> availableCandyText;  // a Label with the count
  engine::Ref<engine::GameObject> buyMoreCandyBtn;     // tag "buyMoreCandy", shown when none is left
  engine::Prefab moneyText;                            // floating text
  int candyPrice = 20;
  float delayTime = 0.25f;  // pause between two candies
  bool canCreate = true;
  bool canBuyCandy = false;
  engine::Sound itemPick, checkout;

  static int availableCandy;
  // canDeliverCandy (CandyControllerStatics): a candy is being carried.

  // Takes a candy out (at most one per delayTime, not after the level's end).
  void CreateCandy();
  // Five more candies for five candy prices of the level's money (needs 100 coins earned).
  void BuyCandies();
  void ReArm() { canCreate = true; }

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<CandyController>& t) {
    t.field("candyGO", &CandyController::candyGO)
        .field("ingameCandyIcon", &CandyController::ingameCandyIcon)
        .field("availableCandyText", &CandyController::availableCandyText)
        .field("buyMoreCandyBtn", &CandyController::buyMoreCandyBtn)
        .field("moneyText", &CandyController::moneyText)
        .field("candyPrice", &CandyController::candyPrice, engine::notNegative("coins"))
        .field("delayTime", &CandyController::delayTime, engine::notNegative("seconds"))
        .field("itemPick", &CandyController::itemPick)
        .field("checkout", &CandyController::checkout)
        .method("ReArm", &CandyController::ReArm);
  }

 private:
  void play(const engine::Sound& clip);
};
