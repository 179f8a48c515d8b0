#pragma once
// The pointing hand of the guided tutorials ("HelpHand"). This is the part the level controller
// and the stations talk to: the tutorial flag, the running tutorial's name, the step counter,
// the step dispatcher and the operations the level starts and closes dispensers with. The
// hand's looping movement along each step's path is built by the tutorial.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class HelpHandController : public engine::Component {
 public:
  // True while the current level is a tutorial level (set at every level start).
  inline static bool isThisTutorial = false;

  int currentStep = 1;
  std::string itemName;  // which tutorial runs (set when the tutorial starts)

  // Dispensers the bakery tutorials close (their box colliders).
  std::vector<engine::Ref<engine::GameObject>> donutIngredietns;
  std::vector<engine::Ref<engine::GameObject>> cupCakeIngredietns;

  // The path of the current step; the tutorial turns it into the hand's loop.
  engine::Vec3 pathFrom{};
  engine::Vec3 pathTo{};
  float pathTime = 0;
  void AddMovement(engine::Vec3 from, engine::Vec3 to, float time = 2.0f);

  // The step dispatcher: calls the operation whose dispatch name equals itemName.
  void OnStepCompleted();

  // Tutorial start operations the level controller calls by the tutorial table.
  void VegBurgerTutorial();
  void ChickenBurgerTutorial();
  void ChickenLegTutorial();
  void PaneerTutorial();
  void TakoTutorial();
  void Sea_Item1_Tutorial();
  void Sea_Item4_Tutorial();
  void Sea_Item5_Tutorial();
  void Sea_Item10_Tutorial();
  void BreadToastTutorial();
  void MacroniTutorial();
  void PizzaTutorial();
  void DosaTutorial();
  void ShakShukaTutorial();
  void SquidTutorial();
  void DonutTutorial();
  void CupCakeTutorial();

  void DesableDonutIngredients();
  void DesableCupCakeIngredients();

  static void reflect(engine::TypeBuilder<HelpHandController>& t) {
    t.field("currentStep", &HelpHandController::currentStep)
        .field("itemName", &HelpHandController::itemName)
        .field("donutIngredietns", &HelpHandController::donutIngredietns)
        .field("cupCakeIngredietns", &HelpHandController::cupCakeIngredietns)
        .method("OnStepCompleted", &HelpHandController::OnStepCompleted)
        .method("VegBurgerTutorial", &HelpHandController::VegBurgerTutorial)
        .method("ChickenBurgerTutorial", &HelpHandController::ChickenBurgerTutorial)
        .method("ChickenLegTutorial", &HelpHandController::ChickenLegTutorial)
        .method("PaneerTutorial", &HelpHandController::PaneerTutorial)
        .method("TakoTutorial", &HelpHandController::TakoTutorial)
        .method("Sea_Item1_Tutorial", &HelpHandController::Sea_Item1_Tutorial)
        .method("Sea_Item4_Tutorial", &HelpHandController::Sea_Item4_Tutorial)
        .method("Sea_Item5_Tutorial", &HelpHandController::Sea_Item5_Tutorial)
        .method("Sea_Item10_Tutorial", &HelpHandController::Sea_Item10_Tutorial)
        .method("BreadToastTutorial", &HelpHandController::BreadToastTutorial)
        .method("MacroniTutorial", &HelpHandController::MacroniTutorial)
        .method("PizzaTutorial", &HelpHandController::PizzaTutorial)
        .method("DosaTutorial", &HelpHandController::DosaTutorial)
        .method("ShakShukaTutorial", &HelpHandController::ShakShukaTutorial)
        .method("SquidTutorial", &HelpHandController::SquidTutorial)
        .method("DonutTutorial", &HelpHandController::DonutTutorial)
        .method("CupCakeTutorial", &HelpHandController::CupCakeTutorial)
        .method("DesableDonutIngredients", &HelpHandController::DesableDonutIngredients)
        .method("DesableCupCakeIngredients", &HelpHandController::DesableCupCakeIngredients);
  }
};
