/*
 * Drives the tutorial hand: a step number picks a pair of points, and a looping position tween
 * carries the hand between them. OnStepCompleted() matches itemName against a table and calls one
 * tutorial operation, which may first set which dispensers respond and then gives its two paths to
 * DrawStep(), which reaches the tween through AddMovement(). The operations share currentStep and
 * none of them changes it, so a caller must raise it before asking for the next path. When the
 * hand is disabled in a tutorial level, the dispensers are switched on again.
 */
#include "tutorial/help_hand_controller.h"

#include <cstdio>

#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/ingredient_manager.h"

using engine::GameObject;

namespace {

// Switches the box colliders the dispenser's search returns, so one built from several boxes opens
// or closes as a whole. Null is accepted because get() gives null for a step without a dispenser.
void setColliders(GameObject* dispenser, bool on) {
  if (!dispenser) return;
  for (auto* box : dispenser->getComponentsInChildren<engine::BoxCollider>(true)) box->setEnabled(on);
}

// Each entry is resolved at the time of the call, so a named dispenser placed after an earlier
// call can still be closed by a later one.
void closeAll(const HelpHandController::Dispensers& list) {
  for (const auto& d : list) setColliders(d.get(), false);
}

}  // namespace

// The direct reference wins and the name is a fallback. The search result is not stored, so an
// object placed later can still be found. An entry with neither gives null without searching for
// an empty name.
GameObject* TutorialDispenser::get() const {
  if (GameObject* g = object.get()) return g;
  return name.empty() ? nullptr : engine::findObject(name);
}

void HelpHandController::awake() {
  // Called for its effect: it finds or adds the tween and switches it off, so the hand does not
  // loop before the first AddMovement().
  tween();
  // A path list without its partner would point the hand at nowhere; say so at once.
  struct Pair {
    const char* from;
    // References are enough, since the table lives only for this call and the paths are only
    // measured.
    const Path& a;
    const char* to;
    const Path& b;
  };
  // A pair without a row here is not checked, so a new tutorial needs one. The strings are the
  // field names registered in reflect(), which lets a message be matched with the data entry it is
  // about.
  const Pair pairs[] = {
      {"vegBurgerPositionsFrom", vegBurgerPositionsFrom, "vegBurgerPositionTo", vegBurgerPositionTo},
      {"ChickenBurgerPositionFrom", ChickenBurgerPositionFrom, "ChickenBurgerPositionTo", ChickenBurgerPositionTo},
      {"eggBuregrPositionFrom", eggBuregrPositionFrom, "eggBurgerPositionTo", eggBurgerPositionTo},
      {"chickenLegPositionFrom", chickenLegPositionFrom, "chickenLegPositionTo", chickenLegPositionTo},
      {"takoPositionFrom", takoPositionFrom, "takoPositionTo", takoPositionTo},
      {"paneerPositionFrom", paneerPositionFrom, "paneerPositionTo", paneerPositionTo},
      {"cheeseCornPositionFrom", cheeseCornPositionFrom, "cheeseCornPositionTo", cheeseCornPositionTo},
      {"greenTeaPisitionFrom", greenTeaPisitionFrom, "greenTeaPositionTo", greenTeaPositionTo},
      {"Item1_PositionFrom", Item1_PositionFrom, "Item1_PositionTo", Item1_PositionTo},
      {"Item4_PositionFrom", Item4_PositionFrom, "Item4_PositionTo", Item4_PositionTo},
      {"Item5_PositionFrom", Item5_PositionFrom, "Item5_PositionTo", Item5_PositionTo},
      {"Item7_PositionFrom", Item7_PositionFrom, "Item7_PositionTo", Item7_PositionTo},
      {"Item8_PositionFrom", Item8_PositionFrom, "Item8_PositionTo", Item8_PositionTo},
      {"Item10_PositionFrom", Item10_PositionFrom, "Item10_PositionTo", Item10_PositionTo},
      {"pomgranadePositionFrom", pomgranadePositionFrom, "pomgranadePositionTo", pomgranadePositionTo},
      {"coconutPositionFrom", coconutPositionFrom, "coconutPositionTo", coconutPositionTo},
      {"watermelonPositionFrom", watermelonPositionFrom, "watermelonPositionTo", watermelonPositionTo},
      {"roseberryFrom", roseberryFrom, "roseberryTo", roseberryTo},
      {"breadToastPositionFrom", breadToastPositionFrom, "breadToastPositionTo", breadToastPositionTo},
      {"macroniPositionFrom", macroniPositionFrom, "macroniPositionTo", macroniPositionTo},
      {"pizzaPositionFrom", pizzaPositionFrom, "pizzaPositionTo", pizzaPositionTo},
      {"dosaPositionFrom", dosaPositionFrom, "dosaPositionTo", dosaPositionTo},
      {"shkShukaFrom", shkShukaFrom, "shkShukaTo", shkShukaTo},
      {"squidFrom", squidFrom, "squidTo", squidTo},
      {"homeTeaFrom", homeTeaFrom, "homeTeaTo", homeTeaTo},
      {"soupFrom", soupFrom, "soupTo", soupTo},
      {"bakeryIceCreamFrom", bakeryIceCreamFrom, "bakeryIceCreamTo", bakeryIceCreamTo},
      {"bakeryCreamCupFrom", bakeryCreamCupFrom, "bakeryCreamCupTo", bakeryCreamCupTo},
      {"donutFrom", donutFrom, "donutTo", donutTo},
      {"cupCakeFrom", cupCakeFrom, "cupCakeTo", cupCakeTo},
      {"cakeFrom", cakeFrom, "cakeTo", cakeTo},
      {"pastryFrom", pastryFrom, "pastryTo", pastryTo},
  };
  for (const Pair& p : pairs) {
    // Only the lengths are compared, so two empty lists pass. With 3 starts and 2 ends a line is
    // printed, and DrawStep() later draws steps 1 and 2 but not step 3.
    if (p.a.size() != p.b.size()) {
      // Reported without stopping, so each unequal pair gets its own line in one run and the level
      // still starts.
      std::fprintf(stderr, "HelpHandController on \"%s\": %s has %zu steps but %s has %zu\n", name().c_str(), p.from,
                   p.a.size(), p.to, p.b.size());
    }
  }
}

// The tutorial order is complete once the hand is put away: the rest of the level is played
// with the whole kitchen, so every placed dispenser opens again, and so does every dispenser a
// step opened for itself (the bakery's, which the ingredient manager does not place). Left
// locked, the level's remaining customers, who never lose patience in a tutorial, could never
// be served.
void HelpHandController::onDisable() {
  // A hand that is itself being destroyed leaves the dispensers alone, and so does one in a level
  // that is not a tutorial.
  if (!isThisTutorial || gameObject().destroyRequested()) return;
  // These are the four lists given to OpenOnlyStepDispenser(), which leaves at most the current
  // step's dispenser open, so the whole list has to be opened here. Pointers keep the loop from
  // copying the vectors.
  for (const Dispensers* list :
       {&vegBurgerIngredients, &eggBurgerIngredients, &donutIngredietns, &cupCakeIngredietns}) {
    for (const auto& d : *list) setColliders(d.get(), true);
  }
  // Looked up after the lists are opened, so a scene without a GameController or an ingredient
  // manager still gets the listed dispensers back.
  GameObject* gc = engine::findObject("GameController");
  IngredientManager* im = gc ? gc->getComponent<IngredientManager>() : nullptr;
  if (!im) return;
  for (auto& d : im->tutorialItems) IngredientManager::SetDispenserLocked(d.get(), false);
}

// Stores itemName before the method is called by name, because OnStepCompleted() reads it to
// choose the tutorial. currentStep is not reset: the hand starts at the step it already holds, 1
// by default.
void HelpHandController::beginTutorial(const std::string& item, const std::string& method) {
  itemName = item;
  callMethod(method);
}

// Finds the tween on first use and keeps it in tween_. A tween already on the object keeps its own
// easing; only one added here gets easeInOutQuad. Callers come through here instead of reading
// tween_, so it does not matter which of them runs first.
engine::TweenPosition* HelpHandController::tween() {
  if (!tween_) {
    auto* t = getComponent<engine::TweenPosition>();
    if (!t) {
      t = gameObject().addComponent<engine::TweenPosition>();
      t->easing = "easeInOutQuad";
    }
    // Done only when the tween is first looked up. On every call it would stop the running loop,
    // since fingertipPath() asks for the tween too.
    t->setEnabled(false);  // nothing to show until the first path
    tween_ = t;
  }
  return tween_.get();
}

// Works back from the ends stored in the tween, not from where the hand is at the moment. With the
// tween's start at (150, 30, 0), taking off the offset (50, -50, 0) gives (100, 80, 0) in the
// parent's space. Under an unrotated parent at the origin, scaled 1/100, that is (1, 0.8, 0) in
// the world.
bool HelpHandController::fingertipPath(engine::Vec3& from, engine::Vec3& to) {
  engine::TweenPosition* t = tween();
  if (!t) return false;
  GameObject* space = transform().parentObject();
  // Without a parent, local positions are world positions already and pass through unchanged.
  auto world = [&](engine::Vec3 local) { return space ? space->transform().worldMatrix().point(local) : local; };
  // The offset comes off before the conversion because it is in the parent's units; taken off
  // afterwards it would count as 50 world units.
  from = world(t->from - kFingertipOffset);
  to = world(t->to - kFingertipOffset);
  return true;
}

// Takes fingertip points in the space of the hand's parent and stores positions for the hand
// object itself: a start of (100, 200, 0) becomes (150, 150, 0). fingertipPath() reverses this, so
// the two must use the same offset.
void HelpHandController::AddMovement(engine::Vec3 from, engine::Vec3 to, float time) {
  engine::TweenPosition* t = tween();
  if (!t) return;
  t->from = from + kFingertipOffset;
  t->to = to + kFingertipOffset;
  t->duration = time;
  t->style = "loop";
  // Rewound after the new ends are set, so a step drawn while the last loop was still running
  // begins at its own start.
  t->resetToBeginning();
  t->play(true);
}

// Turns the 1-based step into a 0-based entry: step 2 uses from[1] and to[1]. A step outside the
// lists leaves the tween untouched.
void HelpHandController::DrawStep(const Path& from, const Path& to) {
  // Tested while still signed: step 0 would pass the size test below, and n - 1 would then wrap
  // round to an index far outside the list.
  if (currentStep < 1) return;
  auto n = static_cast<size_t>(currentStep);
  // Both sizes are tested, so unequal lists are used only as far as the shorter one goes.
  if (n > from.size() || n > to.size()) return;  // past the last step: keep looping the last path
  AddMovement(from[n - 1], to[n - 1], kStepTime);
}

void HelpHandController::OpenOnlyStepDispenser(const Dispensers& list) {
  // Closing comes before opening because one dispenser may serve several steps. For the list A, B,
  // A at step 3, A is closed along with B and then opened; the other way round it would end up
  // closed.
  closeAll(list);
  // A step outside the list leaves everything closed: with four entries, step 5 opens none. An
  // empty entry has the same result, since setColliders() ignores null.
  if (currentStep < 1 || static_cast<size_t>(currentStep) > list.size()) return;
  setColliders(list[static_cast<size_t>(currentStep - 1)].get(), true);
}

// Does not advance the step itself: it draws whatever currentStep holds, so the caller raises that
// first. Calling it again with the same step starts the same path over.
void HelpHandController::OnStepCompleted() {
  using Op = void (HelpHandController::*)();
  // Items match by exact spelling and case: "cupcake" finds its row, "cupCake" does not. A name
  // without a row ends the loop silently, and the hand goes on with what it was doing.
  static const struct {
    const char* item;
    Op op;
  } dispatch[] = {
      {"vegBurger", &HelpHandController::VegBurgerTutorial},
      {"chickenBurger", &HelpHandController::ChickenBurgerTutorial},
      {"eggBurger", &HelpHandController::EggBurgerTutorial},
      {"chickenLeg", &HelpHandController::ChickenLegTutorial},
      {"tako", &HelpHandController::TakoTutorial},
      {"paneer", &HelpHandController::PaneerTutorial},
      {"cheeseCorn", &HelpHandController::CheeseCornTutorial},
      {"greenTea", &HelpHandController::GreenTeaTutorial},
      {"item1", &HelpHandController::Sea_Item1_Tutorial},
      {"item4", &HelpHandController::Sea_Item4_Tutorial},
      {"item5", &HelpHandController::Sea_Item5_Tutorial},
      {"item7", &HelpHandController::Sea_Item7_Tutorial},
      {"item8", &HelpHandController::Sea_Item8_Tutorial},
      {"item10", &HelpHandController::Sea_Item10_Tutorial},
      {"roseberry", &HelpHandController::RoseberryTutorial},
      {"breadToast", &HelpHandController::BreadToastTutorial},
      {"macroni", &HelpHandController::MacroniTutorial},
      {"pizza", &HelpHandController::PizzaTutorial},
      {"dosa", &HelpHandController::DosaTutorial},
      {"shakshuka", &HelpHandController::ShakShukaTutorial},
      {"squid", &HelpHandController::SquidTutorial},
      {"bakerycreamcup", &HelpHandController::BakeryIcecreamTutorial},
      {"donut", &HelpHandController::DonutTutorial},
      {"cupcake", &HelpHandController::CupCakeTutorial},
      {"pastry", &HelpHandController::PastryTutorial},
  };
  // No row has an empty name, so this only saves the search while no tutorial is set.
  if (itemName.empty()) return;
  for (const auto& d : dispatch) {
    if (itemName == d.item) {
      (this->*d.op)();
      return;
    }
  }
}

void HelpHandController::VegBurgerTutorial() {
  // The dispenser list and the path lists are bounded separately. With four dispensers and five
  // path steps, step 5 draws its path while all four stay closed.
  OpenOnlyStepDispenser(vegBurgerIngredients);
  DrawStep(vegBurgerPositionsFrom, vegBurgerPositionTo);
}
// There is no dispenser list in this one: the hand moves and the colliders stay as they were.
void HelpHandController::ChickenBurgerTutorial() { DrawStep(ChickenBurgerPositionFrom, ChickenBurgerPositionTo); }
void HelpHandController::EggBurgerTutorial() {
  // onDisable() opens this list again. A tutorial that starts to use OpenOnlyStepDispenser() with
  // another list needs that list added there, or its dispensers stay closed after the hand is
  // gone.
  OpenOnlyStepDispenser(eggBurgerIngredients);
  DrawStep(eggBuregrPositionFrom, eggBurgerPositionTo);
}
void HelpHandController::ChickenLegTutorial() { DrawStep(chickenLegPositionFrom, chickenLegPositionTo); }
void HelpHandController::TakoTutorial() { DrawStep(takoPositionFrom, takoPositionTo); }
void HelpHandController::PaneerTutorial() { DrawStep(paneerPositionFrom, paneerPositionTo); }
void HelpHandController::CheeseCornTutorial() {
  // The list is closed again on each step, whatever currentStep is, so one of these switched on in
  // between is off again at the next step.
  closeAll(otherCorn);
  DrawStep(cheeseCornPositionFrom, cheeseCornPositionTo);
}
void HelpHandController::GreenTeaTutorial() {
  // Closed before drawing, so this takes effect even on a step past the last path, where
  // DrawStep() returns early.
  closeAll(otherTea);
  DrawStep(greenTeaPisitionFrom, greenTeaPositionTo);
}
// The sea items differ only in their paths; step limits, timing and looping come from DrawStep().
void HelpHandController::Sea_Item1_Tutorial() { DrawStep(Item1_PositionFrom, Item1_PositionTo); }
void HelpHandController::Sea_Item4_Tutorial() { DrawStep(Item4_PositionFrom, Item4_PositionTo); }
void HelpHandController::Sea_Item5_Tutorial() { DrawStep(Item5_PositionFrom, Item5_PositionTo); }
void HelpHandController::Sea_Item7_Tutorial() { DrawStep(Item7_PositionFrom, Item7_PositionTo); }
void HelpHandController::Sea_Item8_Tutorial() { DrawStep(Item8_PositionFrom, Item8_PositionTo); }
void HelpHandController::Sea_Item10_Tutorial() { DrawStep(Item10_PositionFrom, Item10_PositionTo); }
void HelpHandController::PomGranadeTutorial() { DrawStep(pomgranadePositionFrom, pomgranadePositionTo); }
void HelpHandController::CoconutTutorial() { DrawStep(coconutPositionFrom, coconutPositionTo); }
void HelpHandController::WaterMelonTutorial() { DrawStep(watermelonPositionFrom, watermelonPositionTo); }
void HelpHandController::RoseberryTutorial() { DrawStep(roseberryFrom, roseberryTo); }
void HelpHandController::BreadToastTutorial() { DrawStep(breadToastPositionFrom, breadToastPositionTo); }
void HelpHandController::MacroniTutorial() { DrawStep(macroniPositionFrom, macroniPositionTo); }
void HelpHandController::PizzaTutorial() { DrawStep(pizzaPositionFrom, pizzaPositionTo); }
void HelpHandController::DosaTutorial() { DrawStep(dosaPositionFrom, dosaPositionTo); }
void HelpHandController::ShakShukaTutorial() { DrawStep(shkShukaFrom, shkShukaTo); }
void HelpHandController::SquidTutorial() { DrawStep(squidFrom, squidTo); }
void HelpHandController::HomeTeaTutorial() { DrawStep(homeTeaFrom, homeTeaTo); }
void HelpHandController::SoupTutorial() { DrawStep(soupFrom, soupTo); }
void HelpHandController::BakeryIcecreamTutorial() { DrawStep(bakeryIceCreamFrom, bakeryIceCreamTo); }
void HelpHandController::BakeryCreamCup() { DrawStep(bakeryCreamCupFrom, bakeryCreamCupTo); }
void HelpHandController::DonutTutorial() {
  // Entry k must be step k's dispenser. A step that needs none keeps its place with an empty
  // entry, or each later step would open the wrong one.
  OpenOnlyStepDispenser(donutIngredietns);
  DrawStep(donutFrom, donutTo);
}
void HelpHandController::CupCakeTutorial() {
  // At step 2 this opens the second dispenser and the next line draws the second path; one
  // currentStep picks both, which keeps them together.
  OpenOnlyStepDispenser(cupCakeIngredietns);
  DrawStep(cupCakeFrom, cupCakeTo);
}
void HelpHandController::CakeTutorial() { DrawStep(cakeFrom, cakeTo); }
void HelpHandController::PastryTutorial() { DrawStep(pastryFrom, pastryTo); }

// These calls close a whole list and leave the hand and currentStep alone. For a list with one
// dispenser per step, the next call of its tutorial opens the current step's entry again.
void HelpHandController::DesableVegBurgerIngredients() { closeAll(vegBurgerIngredients); }
void HelpHandController::DesableEggBurgerIngredients() { closeAll(eggBurgerIngredients); }
void HelpHandController::DesableOtherCorn() { closeAll(otherCorn); }
void HelpHandController::DesableOtherTea() { closeAll(otherTea); }
void HelpHandController::Desable_Item3() { closeAll(Sea_Item3); }
// DosaTutorial() does not touch this list, so closing it takes this separate call.
void HelpHandController::DesableDosaIngredients() { closeAll(dosaIngredietns); }
void HelpHandController::DesableDonutIngredients() { closeAll(donutIngredietns); }
void HelpHandController::DesableCupCakeIngredients() { closeAll(cupCakeIngredietns); }

// Ties the names used in data and in calls by name to the members. The strings must keep their
// spelling, "eggBuregrPositionFrom" included, unless the data that uses them changes too.
void HelpHandController::reflect(engine::TypeBuilder<HelpHandController>& t) {
  using H = HelpHandController;
  // Data can set both, so a hand may begin at a step other than 1.
  t.field("currentStep", &H::currentStep).field("itemName", &H::itemName);
  t.field("vegBurgerPositionsFrom", &H::vegBurgerPositionsFrom).field("vegBurgerPositionTo", &H::vegBurgerPositionTo);
  t.field("ChickenBurgerPositionFrom", &H::ChickenBurgerPositionFrom)
      .field("ChickenBurgerPositionTo", &H::ChickenBurgerPositionTo);
  t.field("eggBuregrPositionFrom", &H::eggBuregrPositionFrom).field("eggBurgerPositionTo", &H::eggBurgerPositionTo);
  t.field("chickenLegPositionFrom", &H::chickenLegPositionFrom).field("chickenLegPositionTo", &H::chickenLegPositionTo);
  t.field("takoPositionFrom", &H::takoPositionFrom).field("takoPositionTo", &H::takoPositionTo);
  t.field("paneerPositionFrom", &H::paneerPositionFrom).field("paneerPositionTo", &H::paneerPositionTo);
  t.field("cheeseCornPositionFrom", &H::cheeseCornPositionFrom).field("cheeseCornPositionTo", &H::cheeseCornPositionTo);
  t.field("greenTeaPisitionFrom", &H::greenTeaPisitionFrom).field("greenTeaPositionTo", &H::greenTeaPositionTo);
  t.field("Item1_PositionFrom", &H::Item1_PositionFrom).field("Item1_PositionTo", &H::Item1_PositionTo);
  t.field("Item4_PositionFrom", &H::Item4_PositionFrom).field("Item4_PositionTo", &H::Item4_PositionTo);
  t.field("Item5_PositionFrom", &H::Item5_PositionFrom).field("Item5_PositionTo", &H::Item5_PositionTo);
  t.field("Item7_PositionFrom", &H::Item7_PositionFrom).field("Item7_PositionTo", &H::Item7_PositionTo);
  t.field("Item8_PositionFrom", &H::Item8_PositionFrom).field("Item8_PositionTo", &H::Item8_PositionTo);
  t.field("Item10_PositionFrom", &H::Item10_PositionFrom).field("Item10_PositionTo", &H::Item10_PositionTo);
  t.field("pomgranadePositionFrom", &H::pomgranadePositionFrom).field("pomgranadePositionTo", &H::pomgranadePositionTo);
  t.field("coconutPositionFrom", &H::coconutPositionFrom).field("coconutPositionTo", &H::coconutPositionTo);
  t.field("watermelonPositionFrom", &H::watermelonPositionFrom).field("watermelonPositionTo", &H::watermelonPositionTo);
  t.field("roseberryFrom", &H::roseberryFrom).field("roseberryTo", &H::roseberryTo);
  t.field("breadToastPositionFrom", &H::breadToastPositionFrom).field("breadToastPositionTo", &H::breadToastPositionTo);
  t.field("macroniPositionFrom", &H::macroniPositionFrom).field("macroniPositionTo", &H::macroniPositionTo);
  t.field("pizzaPositionFrom", &H::pizzaPositionFrom).field("pizzaPositionTo", &H::pizzaPositionTo);
  t.field("dosaPositionFrom", &H::dosaPositionFrom).field("dosaPositionTo", &H::dosaPositionTo);
  t.field("shkShukaFrom", &H::shkShukaFrom).field("shkShukaTo", &H::shkShukaTo);
  t.field("squidFrom", &H::squidFrom).field("squidTo", &H::squidTo);
  t.field("homeTeaFrom", &H::homeTeaFrom).field("homeTeaTo", &H::homeTeaTo);
  t.field("soupFrom", &H::soupFrom).field("soupTo", &H::soupTo);
  t.field("bakeryIceCreamFrom", &H::bakeryIceCreamFrom).field("bakeryIceCreamTo", &H::bakeryIceCreamTo);
  t.field("bakeryCreamCupFrom", &H::bakeryCreamCupFrom).field("bakeryCreamCupTo", &H::bakeryCreamCupTo);
  t.field("donutFrom", &H::donutFrom).field("donutTo", &H::donutTo);
  t.field("cupCakeFrom", &H::cupCakeFrom).field("cupCakeTo", &H::cupCakeTo);
  t.field("cakeFrom", &H::cakeFrom).field("cakeTo", &H::cakeTo);
  t.field("pastryFrom", &H::pastryFrom).field("pastryTo", &H::pastryTo);
  // Each entry is read by the codec in the header: a plain scalar becomes a name, anything else an
  // object reference. In the first four lists the order is the step order and must be kept.
  t.field("vegBurgerIngredients", &H::vegBurgerIngredients)
      .field("eggBurgerIngredients", &H::eggBurgerIngredients)
      .field("donutIngredietns", &H::donutIngredietns)
      .field("cupCakeIngredietns", &H::cupCakeIngredietns)
      .field("otherCorn", &H::otherCorn)
      .field("otherTea", &H::otherTea)
      .field("Sea_Item3", &H::Sea_Item3)
      .field("dosaIngredietns", &H::dosaIngredietns);

  // beginTutorial() receives its method as a string, and these registrations give the operations
  // such names.
  t.method("OnStepCompleted", &H::OnStepCompleted);
  t.method("VegBurgerTutorial", &H::VegBurgerTutorial)
      .method("ChickenBurgerTutorial", &H::ChickenBurgerTutorial)
      .method("EggBurgerTutorial", &H::EggBurgerTutorial)
      .method("ChickenLegTutorial", &H::ChickenLegTutorial)
      .method("TakoTutorial", &H::TakoTutorial)
      .method("PaneerTutorial", &H::PaneerTutorial)
      .method("CheeseCornTutorial", &H::CheeseCornTutorial)
      .method("GreenTeaTutorial", &H::GreenTeaTutorial)
      .method("Sea_Item1_Tutorial", &H::Sea_Item1_Tutorial)
      .method("Sea_Item4_Tutorial", &H::Sea_Item4_Tutorial)
      .method("Sea_Item5_Tutorial", &H::Sea_Item5_Tutorial)
      .method("Sea_Item7_Tutorial", &H::Sea_Item7_Tutorial)
      .method("Sea_Item8_Tutorial", &H::Sea_Item8_Tutorial)
      .method("Sea_Item10_Tutorial", &H::Sea_Item10_Tutorial)
      .method("PomGranadeTutorial", &H::PomGranadeTutorial)
      .method("CoconutTutorial", &H::CoconutTutorial)
      .method("WaterMelonTutorial", &H::WaterMelonTutorial)
      .method("RoseberryTutorial", &H::RoseberryTutorial)
      .method("BreadToastTutorial", &H::BreadToastTutorial)
      .method("MacroniTutorial", &H::MacroniTutorial)
      .method("PizzaTutorial", &H::PizzaTutorial)
      .method("DosaTutorial", &H::DosaTutorial)
      .method("ShakShukaTutorial", &H::ShakShukaTutorial)
      .method("SquidTutorial", &H::SquidTutorial)
      .method("HomeTeaTutorial", &H::HomeTeaTutorial)
      .method("SoupTutorial", &H::SoupTutorial)
      .method("BakeryIcecreamTutorial", &H::BakeryIcecreamTutorial)
      .method("BakeryCreamCup", &H::BakeryCreamCup)
      .method("DonutTutorial", &H::DonutTutorial)
      .method("CupCakeTutorial", &H::CupCakeTutorial)
      .method("CakeTutorial", &H::CakeTutorial)
      .method("PastryTutorial", &H::PastryTutorial);
  // The chicken burger and rose berry entries have empty bodies; registering them gives those
  // names a method that does nothing.
  t.method("DesableVegBurgerIngredients", &H::DesableVegBurgerIngredients)
      .method("DesableEggBurgerIngredients", &H::DesableEggBurgerIngredients)
      .method("DesableChickenBurgerIngredients", &H::DesableChickenBurgerIngredients)
      .method("DesableOtherCorn", &H::DesableOtherCorn)
      .method("DesableOtherTea", &H::DesableOtherTea)
      .method("Desable_Item3", &H::Desable_Item3)
      .method("DesableDosaIngredients", &H::DesableDosaIngredients)
      .method("DesableDonutIngredients", &H::DesableDonutIngredients)
      .method("DesableCupCakeIngredients", &H::DesableCupCakeIngredients)
      .method("DesableRoseberryIngredients", &H::DesableRoseberryIngredients);
}
