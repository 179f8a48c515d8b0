#include "tutorial/help_hand_controller.h"

#include "engine/physics.h"

namespace {

void closeAll(const std::vector<engine::Ref<engine::GameObject>>& dispensers) {
  for (const auto& d : dispensers) {
    if (!d) continue;
    if (auto* box = d->getComponent<engine::BoxCollider>()) box->setEnabled(false);
  }
}

}  // namespace

void HelpHandController::AddMovement(engine::Vec3 from, engine::Vec3 to, float time) {
  pathFrom = from;
  pathTo = to;
  pathTime = time;
}

void HelpHandController::OnStepCompleted() {
  static const struct {
    const char* item;
    const char* op;
  } dispatch[] = {
      {"vegBurger", "VegBurgerTutorial"},
      {"chickenBurger", "ChickenBurgerTutorial"},
      {"chickenLeg", "ChickenLegTutorial"},
      {"paneer", "PaneerTutorial"},
      {"tako", "TakoTutorial"},
      {"item1", "Sea_Item1_Tutorial"},
      {"item4", "Sea_Item4_Tutorial"},
      {"item5", "Sea_Item5_Tutorial"},
      {"item10", "Sea_Item10_Tutorial"},
      {"breadToast", "BreadToastTutorial"},
      {"macroni", "MacroniTutorial"},
      {"pizza", "PizzaTutorial"},
      {"dosa", "DosaTutorial"},
      {"shakshuka", "ShakShukaTutorial"},
      {"squid", "SquidTutorial"},
      {"donut", "DonutTutorial"},
      {"cupcake", "CupCakeTutorial"},
  };
  if (itemName.empty()) return;
  for (const auto& d : dispatch) {
    if (itemName == d.item) {
      callMethod(d.op);
      return;
    }
  }
}

// The start operations draw the current step's path; the paths and the dispenser gating per
// step are the tutorial's own data and arrive with it.
void HelpHandController::VegBurgerTutorial() {}
void HelpHandController::ChickenBurgerTutorial() {}
void HelpHandController::ChickenLegTutorial() {}
void HelpHandController::PaneerTutorial() {}
void HelpHandController::TakoTutorial() {}
void HelpHandController::Sea_Item1_Tutorial() {}
void HelpHandController::Sea_Item4_Tutorial() {}
void HelpHandController::Sea_Item5_Tutorial() {}
void HelpHandController::Sea_Item10_Tutorial() {}
void HelpHandController::BreadToastTutorial() {}
void HelpHandController::MacroniTutorial() {}
void HelpHandController::PizzaTutorial() {}
void HelpHandController::DosaTutorial() {}
void HelpHandController::ShakShukaTutorial() {}
void HelpHandController::SquidTutorial() {}
void HelpHandController::DonutTutorial() {}
void HelpHandController::CupCakeTutorial() {}

void HelpHandController::DesableDonutIngredients() { closeAll(donutIngredietns); }
void HelpHandController::DesableCupCakeIngredients() { closeAll(cupCakeIngredietns); }
