#pragma once
// The pointing hand of the guided tutorials ("HelpHand"). Each tutorial is a list of steps;
// step k is a path from where the action starts to where it ends, and the hand glides along
// it in a loop until a station reports the action done and raises `currentStep`. Some
// tutorials also keep every dispenser but the step's own closed.
//
// Path positions are local to the hand's parent. The restaurant puts the hand under a parent
// scaled 1/100, so its paths are written in hundredths of a world unit and the fingertip
// offset below is half a unit.

#include <string>
#include <vector>

#include "core/level_flags.h"
#include "core/tutorial_guide.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {
class TweenPosition;
}

// A dispenser a tutorial opens or closes. In data either `{ref: Path}` (an object of the
// scene) or a plain name, looked up when needed: the ingredient manager places most
// dispensers at run time, so the scene cannot point at them. `null` is a step without one.
struct TutorialDispenser {
  engine::Ref<engine::GameObject> object;
  std::string name;
  engine::GameObject* get() const;
};

namespace engine {
template <>
struct FieldCodec<TutorialDispenser> {
  static void decode(const DataNode& n, TutorialDispenser& out, LoadContext& ctx) {
    if (n.isScalar()) {
      out.name = n.scalar();
      return;
    }
    FieldCodec<Ref<GameObject>>::decode(n, out.object, ctx);
  }
};
}  // namespace engine

class HelpHandController : public engine::Component, public HelpHandControllerStatics, public TutorialGuide {
 public:
  using Path = std::vector<engine::Vec3>;
  using Dispensers = std::vector<TutorialDispenser>;

  // Puts the fingertip of the hand picture on the path's points.
  static constexpr engine::Vec3 kFingertipOffset{50, -50, 0};
  static constexpr float kStepTime = 2.0f;

  // isThisTutorial (HelpHandControllerStatics): the current level is a tutorial level.

  int currentStep = 1;   // 1-based step being shown; only rises
  std::string itemName;  // which tutorial runs (set when the tutorial starts)

  // Step paths: entry k - 1 of "from" and "to" is step k.
  Path vegBurgerPositionsFrom, vegBurgerPositionTo;
  Path ChickenBurgerPositionFrom, ChickenBurgerPositionTo;
  Path eggBuregrPositionFrom, eggBurgerPositionTo;
  Path chickenLegPositionFrom, chickenLegPositionTo;
  Path takoPositionFrom, takoPositionTo;
  Path paneerPositionFrom, paneerPositionTo;
  Path cheeseCornPositionFrom, cheeseCornPositionTo;
  Path greenTeaPisitionFrom, greenTeaPositionTo;
  Path Item1_PositionFrom, Item1_PositionTo;
  Path Item4_PositionFrom, Item4_PositionTo;
  Path Item5_PositionFrom, Item5_PositionTo;
  Path Item7_PositionFrom, Item7_PositionTo;
  Path Item8_PositionFrom, Item8_PositionTo;
  Path Item10_PositionFrom, Item10_PositionTo;
  Path pomgranadePositionFrom, pomgranadePositionTo;
  Path coconutPositionFrom, coconutPositionTo;
  Path watermelonPositionFrom, watermelonPositionTo;
  Path roseberryFrom, roseberryTo;
  Path breadToastPositionFrom, breadToastPositionTo;
  Path macroniPositionFrom, macroniPositionTo;
  Path pizzaPositionFrom, pizzaPositionTo;
  Path dosaPositionFrom, dosaPositionTo;
  Path shkShukaFrom, shkShukaTo;
  Path squidFrom, squidTo;
  Path homeTeaFrom, homeTeaTo;
  Path soupFrom, soupTo;
  Path bakeryIceCreamFrom, bakeryIceCreamTo;
  Path bakeryCreamCupFrom, bakeryCreamCupTo;
  Path donutFrom, donutTo;
  Path cupCakeFrom, cupCakeTo;
  Path cakeFrom, cakeTo;
  Path pastryFrom, pastryTo;

  // One dispenser per step, in step order: only the step's own stays open.
  Dispensers vegBurgerIngredients, eggBurgerIngredients, donutIngredietns, cupCakeIngredietns;
  // Dispensers kept closed while their tutorial runs.
  Dispensers otherCorn, otherTea, Sea_Item3, dosaIngredietns;

  // Sets the hand's looping path (the fingertip offset is added here).
  void AddMovement(engine::Vec3 from, engine::Vec3 to, float time = kStepTime);
  // Where the fingertip starts and ends its loop now, in world units; false without a path.
  bool fingertipPath(engine::Vec3& from, engine::Vec3& to);

  // The step dispatcher: calls the operation whose dispatch name equals itemName.
  void OnStepCompleted();

  // Tutorial operations: each draws the path of the current step.
  void VegBurgerTutorial();
  void ChickenBurgerTutorial();
  void EggBurgerTutorial();
  void ChickenLegTutorial();
  void TakoTutorial();
  void PaneerTutorial();
  void CheeseCornTutorial();
  void GreenTeaTutorial();
  void Sea_Item1_Tutorial();
  void Sea_Item4_Tutorial();
  void Sea_Item5_Tutorial();
  void Sea_Item7_Tutorial();
  void Sea_Item8_Tutorial();
  void Sea_Item10_Tutorial();
  void PomGranadeTutorial();
  void CoconutTutorial();
  void WaterMelonTutorial();
  void RoseberryTutorial();
  void BreadToastTutorial();
  void MacroniTutorial();
  void PizzaTutorial();
  void DosaTutorial();
  void ShakShukaTutorial();
  void SquidTutorial();
  void HomeTeaTutorial();
  void SoupTutorial();
  void BakeryIcecreamTutorial();
  void BakeryCreamCup();
  void DonutTutorial();
  void CupCakeTutorial();
  void CakeTutorial();
  void PastryTutorial();

  // Closing operations: switch off the box colliders of every dispenser of their list.
  void DesableVegBurgerIngredients();
  void DesableEggBurgerIngredients();
  void DesableChickenBurgerIngredients() {}  // the chicken burger's list is not used
  void DesableOtherCorn();
  void DesableOtherTea();
  void Desable_Item3();
  void DesableDosaIngredients();
  void DesableDonutIngredients();
  void DesableCupCakeIngredients();
  void DesableRoseberryIngredients() {}  // the rose berry has no list

  const std::string& tutorialItem() const override { return itemName; }
  void beginTutorial(const std::string& item, const std::string& method) override;

  void awake() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<HelpHandController>& t);

 private:
  // Path of the current step, or nothing when the step is beyond the lists.
  void DrawStep(const Path& from, const Path& to);
  // Closes every dispenser of the list, then opens the current step's own, if it has one.
  void OpenOnlyStepDispenser(const Dispensers& list);
  engine::TweenPosition* tween();
  engine::Ref<engine::TweenPosition> tween_;
};
