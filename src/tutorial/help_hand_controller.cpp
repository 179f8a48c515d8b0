#include "tutorial/help_hand_controller.h"

#include <filesystem>

#include "core/catalogue.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/ingredient_manager.h"

using engine::GameObject;

namespace {

void setColliders(GameObject* dispenser, bool on) {
  if (!dispenser) return;
  for (auto* box : dispenser->getComponentsInChildren<engine::BoxCollider>(true)) box->setEnabled(on);
}

void closeSteps(const HandTutorial& t) {
  for (const auto& step : t.steps) setColliders(step.opens.get(), false);
}

bool opensDispensers(const HandTutorial& t) {
  for (const auto& step : t.steps) {
    if (step.hasDispenser) return true;
  }
  return false;
}

// The theme's tutorial rows start the hand's tutorials by name: a play scene whose hand lacks one
// would show nothing on that level.
void checkAgainstTheTheme(const HandTutorials& tutorials, const engine::DataNode& at, engine::LoadContext& ctx) {
  const std::string scene = std::filesystem::path(ctx.file()).stem().string();
  const core::Catalogue* theme = nullptr;
  try {
    theme = core::Catalogue::playing(scene);
  } catch (const engine::LoadError&) {
    return;  // a broken catalogue is reported on its own
  }
  if (!theme) return;
  for (const core::TutorialRow& row : theme->tutorials) {
    auto it = tutorials.byName.find(row.handMethod);
    if (it == tutorials.byName.end()) {
      ctx.fail(at, ctx.fieldPath,
               "no tutorial '" + row.handMethod + "', which " + theme->name + "'s level " + std::to_string(row.level) +
                   " starts");
    }
    if (it->second.item != row.handItem) {
      ctx.fail(at, ctx.fieldPath + "." + row.handMethod + ".item",
               "'" + it->second.item + "', but " + theme->name + "'s level " + std::to_string(row.level) +
                   " runs it as '" + row.handItem + "'");
    }
  }
}

}  // namespace

void engine::FieldCodec<TutorialDispenser>::decode(const DataNode& n, TutorialDispenser& out, LoadContext& ctx) {
  out = TutorialDispenser{};
  if (n.isMap() && n.size() == 1 && n["ref"]) {
    FieldCodec<Ref<GameObject>>::decode(n, out.object, ctx);
    return;
  }
  if (n.isMap() && n.size() == 1 && n["prefab"]) {
    Prefab p;
    FieldCodec<Prefab>::decode(n, p, ctx);
    if (p && p->prototype) out.name = p->prototype->name();
    if (out.name.empty() && p && p->root) out.name = (*p->root)["name"].scalar();
    if (out.name.empty()) ctx.fail(n, ctx.fieldPath, "the template names no object to find once placed");
    return;
  }
  ctx.fail(n, ctx.fieldPath,
           "expected {ref: Path} (an object of the scene) or {prefab: Template} (a dispenser placed from it)");
}

void engine::FieldCodec<HandTutorials>::decode(const DataNode& n, HandTutorials& out, LoadContext& ctx) {
  if (!n.isMap()) ctx.fail(n, ctx.fieldPath, "expected a map of tutorial name -> {item, steps}");
  const std::string base = ctx.fieldPath;
  out.byName.clear();
  for (size_t i = 0; i < n.size(); ++i) {
    const std::string name = n.key(i).scalar();
    const DataNode& t = n.value(i);
    const std::string field = base + "." + name;
    if (!t.isMap()) ctx.fail(t, field, "expected {item, steps}");
    for (size_t k = 0; k < t.size(); ++k) {
      const std::string& key = t.key(k).scalar();
      if (key != "item" && key != "steps" && key != "closedAtStart")
        ctx.fail(t.key(k), field + "." + key, "unknown key (item, steps or closedAtStart)");
    }
    HandTutorial& tutorial = out.byName[name];  // decoded in place: references resolve into it later
    if (!t["item"] || !t["item"].isScalar() || t["item"].scalar().empty())
      ctx.fail(t, field + ".item", "missing: the item name the tutorial runs under");
    tutorial.item = t["item"].scalar();
    for (const auto& [other, o] : out.byName) {
      if (other != name && o.item == tutorial.item)
        ctx.fail(t["item"], field + ".item", "'" + tutorial.item + "' is the item of " + other + " too");
    }
    if (t["closedAtStart"]) {
      ctx.fieldPath = field + ".closedAtStart";
      FieldCodec<bool>::decode(t["closedAtStart"], tutorial.closedAtStart, ctx);
    }
    const DataNode& steps = t["steps"];
    if (!steps || !steps.isSequence() || steps.size() == 0)
      ctx.fail(steps ? steps : t, field + ".steps", "expected a list of at least one step {from, to, opens}");
    tutorial.steps.resize(steps.size());
    for (size_t k = 0; k < steps.size(); ++k) {
      const DataNode& st = steps[k];
      const std::string sf = field + ".steps[" + std::to_string(k) + "]";
      if (!st.isMap()) ctx.fail(st, sf, "expected {from, to, opens}");
      for (size_t j = 0; j < st.size(); ++j) {
        const std::string& key = st.key(j).scalar();
        if (key != "from" && key != "to" && key != "opens")
          ctx.fail(st.key(j), sf + "." + key, "unknown key (from, to or opens)");
      }
      TutorialStep& step = tutorial.steps[k];
      for (auto [key, at] : {std::pair{"from", &step.from}, {"to", &step.to}}) {
        ctx.fieldPath = sf + "." + key;
        if (!st[key]) ctx.fail(st, ctx.fieldPath, "missing");
        FieldCodec<Vec3>::decode(st[key], *at, ctx);
      }
      if (st["opens"]) {
        ctx.fieldPath = sf + ".opens";
        FieldCodec<TutorialDispenser>::decode(st["opens"], step.opens, ctx);
        step.hasDispenser = true;
      }
    }
  }
  ctx.fieldPath = base;
  checkAgainstTheTheme(out, n, ctx);
}

GameObject* TutorialDispenser::get() const {
  if (GameObject* g = object.get()) return g;
  return name.empty() ? nullptr : engine::findObject(name);
}

void HelpHandController::awake() { tween(); }

// The tutorial order is complete once the hand is put away: the rest of the level is played
// with the whole kitchen, so every placed dispenser opens again, and so does every dispenser a
// step opened for itself (the bakery's, which the ingredient manager does not place). Left
// locked, the level's remaining customers, who never lose patience in a tutorial, could never
// be served.
void HelpHandController::onDisable() {
  if (!isThisTutorial || gameObject().destroyRequested()) return;
  for (const auto& [name, t] : tutorials.byName) {
    for (const auto& step : t.steps) setColliders(step.opens.get(), true);
  }
  GameObject* gc = engine::findObject("GameController");
  IngredientManager* im = gc ? gc->getComponent<IngredientManager>() : nullptr;
  if (!im) return;
  for (auto& d : im->tutorialItems) IngredientManager::SetDispenserLocked(d.get(), false);
}

const HandTutorial* HelpHandController::tutorialNamed(const std::string& name) const {
  auto it = tutorials.byName.find(name);
  return it == tutorials.byName.end() ? nullptr : &it->second;
}

void HelpHandController::beginTutorial(const std::string& item, const std::string& method) {
  itemName = item;
  if (const HandTutorial* t = tutorialNamed(method)) ShowStep(*t);
}

void HelpHandController::setUpTutorial(const std::string& method) {
  if (const HandTutorial* t = tutorialNamed(method); t && t->closedAtStart) closeSteps(*t);
}

engine::TweenPosition* HelpHandController::tween() {
  if (!tween_) {
    auto* t = getComponent<engine::TweenPosition>();
    if (!t) {
      t = gameObject().addComponent<engine::TweenPosition>();
      t->easing = "easeInOutQuad";
    }
    t->setEnabled(false);  // nothing to show until the first path
    tween_ = t;
  }
  return tween_.get();
}

bool HelpHandController::fingertipPath(engine::Vec3& from, engine::Vec3& to) {
  engine::TweenPosition* t = tween();
  if (!t) return false;
  GameObject* space = transform().parentObject();
  auto world = [&](engine::Vec3 local) { return space ? space->transform().worldMatrix().point(local) : local; };
  from = world(t->from - kFingertipOffset);
  to = world(t->to - kFingertipOffset);
  return true;
}

void HelpHandController::AddMovement(engine::Vec3 from, engine::Vec3 to, float time) {
  engine::TweenPosition* t = tween();
  if (!t) return;
  t->from = from + kFingertipOffset;
  t->to = to + kFingertipOffset;
  t->duration = time;
  t->style = "loop";
  t->resetToBeginning();
  t->play(true);
}

void HelpHandController::ShowStep(const HandTutorial& t) {
  if (currentStep < 1) return;
  auto n = static_cast<size_t>(currentStep);
  if (opensDispensers(t)) {
    closeSteps(t);
    if (n <= t.steps.size()) setColliders(t.steps[n - 1].opens.get(), true);
  }
  if (n > t.steps.size()) return;  // past the last step: keep looping the last path
  AddMovement(t.steps[n - 1].from, t.steps[n - 1].to, kStepTime);
}

void HelpHandController::OnStepCompleted() {
  if (itemName.empty()) return;
  for (const auto& [name, t] : tutorials.byName) {
    if (t.item == itemName) {
      ShowStep(t);
      return;
    }
  }
}

void HelpHandController::reflect(engine::TypeBuilder<HelpHandController>& t) {
  using H = HelpHandController;
  t.field("currentStep", &H::currentStep).field("itemName", &H::itemName).field("tutorials", &H::tutorials);
  t.method("OnStepCompleted", &H::OnStepCompleted);
}
