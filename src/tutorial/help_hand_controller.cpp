/*
 * Reads the guided tutorials from scene data, refusing malformed ones, and plays them with a
 * looping hand. Decoding fills `tutorials`; beginTutorial stores the item name and shows the
 * current step, and OnStepCompleted later finds the same tutorial by that item. ShowStep sets
 * which dispensers are open, the hand's path and the world point from which light() picks the lit
 * object. Each frame update() turns a press on a closed dispenser into a tap, and lateUpdate()
 * draws that tap and fits the ring. currentStep is only read here, so whoever reports a step done
 * must raise it before calling OnStepCompleted.
 */
#include "tutorial/help_hand_controller.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/catalogue.h"
#include "core/level_flags.h"
#include "core/pointer.h"
#include "engine/camera.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/ingredient_manager.h"

using engine::GameObject;

namespace {

// A closed dispenser is one whose boxes are disabled, and pressedClosedDispenser relies on exactly
// that. Null is accepted because a step may open nothing, or its object may not be placed yet.
void setColliders(GameObject* dispenser, bool on) {
  if (!dispenser) return;
  for (auto* box : dispenser->getComponentsInChildren<engine::BoxCollider>(true)) box->setEnabled(on);
}

void closeSteps(const HandTutorial& t) {
  for (const auto& step : t.steps) setColliders(step.opens.get(), false);
}

// Goes by the flag set while decoding, not by get(), so the answer is the same before and after
// the dispensers are placed.
bool opensDispensers(const HandTutorial& t) {
  for (const auto& step : t.steps) {
    if (step.hasDispenser) return true;
  }
  return false;
}

// The theme's tutorial rows start the hand's tutorials by name: a play scene whose hand lacks one
// would show nothing on that level.
void checkAgainstTheTheme(const HandTutorials& tutorials, const engine::DataNode& at, engine::LoadContext& ctx) {
  // The scene's name is its file name without folder and extension: scenes/Foo.yaml gives Foo.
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
    // Reading it->second further down relies on fail not returning.
    if (it == tutorials.byName.end()) {
      ctx.fail(at, ctx.fieldPath,
               "no tutorial '" + row.handMethod + "', which " + theme->name + "'s level " + std::to_string(row.level) +
                   " starts");
    }
    // The item must agree too: OnStepCompleted looks a tutorial up by the item it was started
    // with, so under a different one the hand would stay on its first path.
    if (it->second.item != row.handItem) {
      ctx.fail(at, ctx.fieldPath + "." + row.handMethod + ".item",
               "'" + it->second.item + "', but " + theme->name + "'s level " + std::to_string(row.level) +
                   " runs it as '" + row.handItem + "'");
    }
  }
}

}  // namespace

// Exactly one key is accepted, so a map giving both ref and prefab is refused instead of one
// silently winning.
void engine::FieldCodec<TutorialDispenser>::decode(const DataNode& n, TutorialDispenser& out, LoadContext& ctx) {
  out = TutorialDispenser{};
  if (n.isMap() && n.size() == 1 && n["ref"]) {
    FieldCodec<Ref<GameObject>>::decode(n, out.object, ctx);
    return;
  }
  if (n.isMap() && n.size() == 1 && n["prefab"]) {
    Prefab p;
    FieldCodec<Prefab>::decode(n, p, ctx);
    // The prototype's name comes first, then the name written in the template's own data. Only the
    // name is kept, since the object does not exist while the scene is being read.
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
  // Kept because the nested decoders below need ctx.fieldPath set to their own field for their
  // error messages.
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
    // Items must be unique: OnStepCompleted stops at the first tutorial with the running item, so
    // a second one could never advance.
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
    // Sized once before any step is decoded: growing the list later would move the steps while
    // references still wait to be resolved into them.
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
  // Put back before the theme check, which builds its own field names on it.
  ctx.fieldPath = base;
  checkAgainstTheTheme(out, n, ctx);
}

// The name is looked up on each call, so a dispenser placed after loading is found as soon as it
// exists; until then this is null.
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
  // The ring is an object of its own, so it has to be put away explicitly, and on ordinary levels
  // too.
  if (GameObject* ring = targetLight.get()) ring->setActive(false);
  if (!isThisTutorial || gameObject().destroyRequested()) return;
  // Goes through all the tutorials, not just the one that ran, since setUpTutorial may have closed
  // dispensers of one that never started.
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

// The item is stored even when no tutorial has this name; then no path is shown.
void HelpHandController::beginTutorial(const std::string& item, const std::string& method) {
  itemName = item;
  if (const HandTutorial* t = tutorialNamed(method)) ShowStep(*t);
}

void HelpHandController::setUpTutorial(const std::string& method) {
  if (const HandTutorial* t = tutorialNamed(method); t && t->closedAtStart) closeSteps(*t);
}

// Created on first use, so a call arriving before awake() works too. A tween already on the hand
// keeps its own easing; only an added one gets easeInOutQuad.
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

// With the default fingertip, a 1 x 1 picture, no turn and scale 1, this gives about (-0.126,
// 0.5). The parent's scale is left out because path points are in the parent's units as well.
engine::Vec3 HelpHandController::fingertipOffset() const {
  const auto* r = getComponent<engine::SpriteRenderer>();
  const engine::Vec2 size = r ? r->worldSize() : engine::Vec2{1, 1};
  const engine::Vec3 inPicture{fingertip.x * size.x, fingertip.y * size.y, 0};
  return engine::Mat4::trs({}, transform().localEulerAngles(), transform().localScale()).vector(inPicture);
}

// Undoes the shift made in AddMovement, then goes from the parent's space to the world; without a
// parent the local point already is the world point.
bool HelpHandController::fingertipPath(engine::Vec3& from, engine::Vec3& to) {
  engine::TweenPosition* t = tween();
  if (!t) return false;
  GameObject* space = transform().parentObject();
  auto world = [&](engine::Vec3 local) { return space ? space->transform().worldMatrix().point(local) : local; };
  from = world(t->from + fingertipOffset());
  to = world(t->to + fingertipOffset());
  return true;
}

// With an offset of (-10, 50), a path starting at (-240, -380) puts the hand at (-230, -430). The
// offset is taken once, here, so a hand turned or scaled afterwards needs its path set again.
void HelpHandController::AddMovement(engine::Vec3 from, engine::Vec3 to, float time) {
  engine::TweenPosition* t = tween();
  if (!t) return;
  // The hand stands off its fingertip: the fingertip lies on the points.
  t->from = from - fingertipOffset();
  t->to = to - fingertipOffset();
  t->duration = time;
  t->style = "loop";
  t->resetToBeginning();
  t->play(true);
}

void HelpHandController::ShowStep(const HandTutorial& t) {
  // Also guards the cast below, where a negative step would become a huge index.
  if (currentStep < 1) return;
  auto n = static_cast<size_t>(currentStep);
  if (opensDispensers(t)) {
    // Close all, then open one: several steps may share a dispenser, and the reverse order would
    // shut it again. Past the last step nothing is reopened; onDisable does that.
    closeSteps(t);
    if (n <= t.steps.size()) setColliders(t.steps[n - 1].opens.get(), true);
  }
  if (n > t.steps.size()) return;  // past the last step: keep looping the last path
  AddMovement(t.steps[n - 1].from, t.steps[n - 1].to, kStepTime);
  GameObject* space = transform().parentObject();
  // The camera needs a world point. Under a parent at the origin scaled 1/100, (-240, -380, 0)
  // becomes (-2.4, -3.8, 0).
  litPoint_ = space ? space->transform().worldMatrix().point(t.steps[n - 1].from) : t.steps[n - 1].from;
  hasLitPoint_ = true;
  light();
}

// What the step starts from is what a press on its start finds: a dispenser (once the step has
// opened it), a grill, the piece cooked on it, a plate. Asked again every frame, it follows what
// lies there.
void HelpHandController::light() {
  // Cleared first, so without a camera or a step nothing stale stays lit.
  lit_ = nullptr;
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !hasLitPoint_) return;
  lit_ = core::hitAt(cam->worldToScreenPoint(litPoint_));
}

// The tween stays disabled until the first path, so a hand that has no step yet does not count as
// shown.
bool HelpHandController::shown() const {
  const auto* r = getComponent<engine::SpriteRenderer>();
  return gameObject().activeInHierarchy() && r && r->enabled() && tween_ && tween_->enabled();
}

bool HelpHandController::pressedClosedDispenser() const {
  engine::Vec3 screen;
  // A press made while something is carried is not a wrong start.
  if (!core::pressPoint(screen) || core::itemInHand()) return false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::Vec3 p = cam->screenToWorldPoint(screen);
  // Tests the bounds by hand, in x and y only, because a disabled box is not there for an ordinary
  // hit test to find.
  auto closedAt = [&p](GameObject* d) {
    if (!d || !d->activeInHierarchy()) return false;
    for (auto* box : d->getComponentsInChildren<engine::BoxCollider>(true)) {
      engine::Vec3 lo, hi;
      box->worldBounds(lo, hi);
      if (!box->enabled() && p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) return true;
    }
    return false;
  };
  for (const auto& [name, t] : tutorials.byName) {
    for (const auto& step : t.steps) {
      if (closedAt(step.opens.get())) return true;
    }
  }
  GameObject* gc = engine::findObject("GameController");
  IngredientManager* im = gc ? gc->getComponent<IngredientManager>() : nullptr;
  if (!im) return false;
  for (const auto& d : im->tutorialItems) {
    if (closedAt(d.get())) return true;
  }
  return false;
}

// A press on a closed dispenser: the hand taps where to start and a note says so.
void HelpHandController::update() {
  if (!isThisTutorial || !shown()) return;
  if (!pressedClosedDispenser()) return;
  // A press during a tap does not restart it. The hand taps even when nothing is lit; only the
  // note needs an object to stand at.
  if (nudge_ < 0) nudge_ = 0;
  if (GameObject* at = lit_.get()) RefusalNote::hint(at, "GameScene.StartHere");
}

void HelpHandController::lateUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  time_ += dt;
  if (shown()) light();
  const bool on = shown() && lit_ && lit_->activeInHierarchy();
  // The tap: two quick pokes along the finger, in real time, drawn only.
  auto* r = getComponent<engine::SpriteRenderer>();
  float boost = 0;
  if (nudge_ >= 0) {
    nudge_ += dt;
    constexpr float kTap = 0.6f;
    if (nudge_ >= kTap) {
      nudge_ = -1;
    } else {
      // Two full sine waves in 0.6 s with the negative halves cut off: pokes peak at 0.075 s and
      // 0.375 s, with rests between.
      boost = std::sin(nudge_ / kTap * 2 * 3.14159265f * 2);
      boost = boost > 0 ? boost : 0;
    }
  }
  if (r) {
    // Unit scale keeps the poke 0.12 long at most, whatever the hand's size. Only the drawing
    // shifts, so the tween's position is untouched, and the offset returns to zero when the tap
    // ends.
    engine::Vec3 along = engine::Mat4::trs({}, transform().localEulerAngles(), {1, 1, 1}).vector({0, 1, 0});
    r->drawOffset = along * (0.12f * boost);
  }
  GameObject* ring = targetLight.get();
  if (!ring) return;
  if (ring->activeSelf() != on) ring->setActive(on);
  if (!on) return;
  // Round the lit object's box, breathing; harder while the hand taps.
  engine::Vec3 centre = lit_->transform().position(), extent{0.6f, 0.6f, 0};
  if (auto* box = lit_->getComponent<engine::BoxCollider>()) {
    engine::Vec3 lo, hi;
    box->worldBounds(lo, hi);
    centre = (lo + hi) * 0.5f;
    extent = hi - lo;
  }
  // A 1 x 0.5 box gives a side of 1.2. Breathing varies it by 6 percent, 1.2 times a second, and a
  // poke adds up to 25 percent.
  float side = std::max(extent.x, extent.y) * 1.2f;
  float breath = 1 + 0.06f * std::sin(time_ * 2 * 3.14159265f * 1.2f) + 0.25f * boost;
  ring->transform().setPosition({centre.x, centre.y, ring->transform().position().z});
  GameObject* space = ring->transform().parentObject();
  float parentScale = space ? space->transform().lossyScale().x : 1;
  // Divides out the parent's scale so the ring keeps its world size: 1.2 under a parent scaled
  // 0.01 needs 120. A scale of zero or less is not divided by.
  float k = parentScale > 0 ? side * breath / parentScale : side * breath;
  ring->transform().setLocalScale({k, k, 1});
}

// An empty item means no tutorial has begun, so a station may report at any time.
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
  t.field("currentStep", &H::currentStep)
      .field("itemName", &H::itemName)
      .field("tutorials", &H::tutorials)
      .field("fingertip", &H::fingertip)
      .field("targetLight", &H::targetLight);
  t.method("OnStepCompleted", &H::OnStepCompleted);
}
