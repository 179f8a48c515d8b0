#pragma once
// The pointing hand of the guided tutorials ("HelpHand"). A tutorial is data: its name (what the
// theme's tutorial row starts), the hand's item name it runs under (what the step dispatcher
// goes by) and its steps, each a path from where the action starts to where it ends and the one
// dispenser the step opens, if any. The hand glides along the current step's path in a loop
// until a station reports the action done and raises `currentStep`. While a tutorial whose
// steps open dispensers runs, only the step's own stays open.
//
//   HelpHandController:
//     tutorials:
//       DonutTutorial:
//         item: donut
//         closedAtStart: true          # its dispensers are closed as the level is set up
//         steps:
//           - {from: [-240, -380, 0], to: [-260, -230, 0], opens: {ref: DonutBox}}
//           - {from: [-265, -210, 0], to: [0, -50, 0]}
//
// A dispenser is an object of the scene (`{ref: Path}`) or one the ingredient manager places at
// run time, named by its template (`{prefab: dispensers/BottomBunBox}`); either is checked when
// the scene is read. Path positions are local to the hand's parent. The play scenes put the hand
// under a parent scaled 1/100, so their paths are written in hundredths of a world unit.
//
// The hand is placed so that its fingertip, the point `fingertip` of its picture, lies on the
// path, whatever the picture's size and turn. While it shows a step, what lies under the step's
// start is lit (`targetLight` rings it); a press on a dispenser the tutorial keeps closed makes
// the hand tap and the ring pulse, and a note says to start there.

#include <map>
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

// A dispenser a tutorial step opens: a scene object, or the object placed from a template.
struct TutorialDispenser {
  engine::Ref<engine::GameObject> object;
  std::string name;  // of the placed object: looked up when needed
  engine::GameObject* get() const;
};

struct TutorialStep {
  engine::Vec3 from, to;
  TutorialDispenser opens;
  bool hasDispenser = false;
};

struct HandTutorial {
  std::string item;  // the hand's itemName while it runs
  std::vector<TutorialStep> steps;
  bool closedAtStart = false;
};

// Every tutorial of the hand, by name.
struct HandTutorials {
  std::map<std::string, HandTutorial> byName;
};

namespace engine {
template <>
struct FieldCodec<TutorialDispenser> {
  static void decode(const DataNode& n, TutorialDispenser& out, LoadContext& ctx);
};
template <>
struct FieldCodec<HandTutorials> {
  static void decode(const DataNode& n, HandTutorials& out, LoadContext& ctx);
};
}  // namespace engine

class HelpHandController : public engine::Component, public HelpHandControllerStatics, public TutorialGuide {
 public:
  static constexpr float kStepTime = 2.0f;

  // isThisTutorial (HelpHandControllerStatics): the current level is a tutorial level.

  int currentStep = 1;   // 1-based step being shown; only rises
  std::string itemName;  // which tutorial runs (set when the tutorial starts)
  HandTutorials tutorials;
  // The fingertip in the hand's picture, from its centre, in parts of its size (x right, y up):
  // the emoji's index finger ends at (13.46, 0) of its 36 x 36 box.
  engine::Vec3 fingertip{13.46f / 36 - 0.5f, 0.5f, 0};
  engine::Ref<engine::GameObject> targetLight;  // the ring round what the step starts from

  // From the hand's place to its fingertip, in its parent's units: the picture's fingertip
  // turned as the hand is. A path point plus the opposite of it is where the hand stands.
  engine::Vec3 fingertipOffset() const;
  // What is lit now (the object under the current step's start), or null.
  engine::GameObject* litTarget() const { return lit_.get(); }

  // Sets the hand's looping path (the fingertip offset is added here).
  void AddMovement(engine::Vec3 from, engine::Vec3 to, float time = kStepTime);
  // Where the fingertip starts and ends its loop now, in world units; false without a path.
  bool fingertipPath(engine::Vec3& from, engine::Vec3& to);

  // The step dispatcher: shows the current step of the tutorial that runs under itemName.
  void OnStepCompleted();
  // Shows the current step of a tutorial: its dispensers (only the step's own open) and its path.
  void ShowStep(const HandTutorial& t);
  // The tutorial of this name, or null.
  const HandTutorial* tutorialNamed(const std::string& name) const;

  const std::string& tutorialItem() const override { return itemName; }
  void beginTutorial(const std::string& item, const std::string& method) override;
  void setUpTutorial(const std::string& method) override;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<HelpHandController>& t);

 private:
  engine::TweenPosition* tween();
  bool shown() const;  // the hand is out and drawn
  // A press this frame on a dispenser the tutorial keeps closed.
  bool pressedClosedDispenser() const;
  void light();
  engine::Ref<engine::TweenPosition> tween_;
  engine::Ref<engine::GameObject> lit_;
  engine::Vec3 litPoint_;  // the current step's start, in world units
  bool hasLitPoint_ = false;
  engine::Vec3 ringScale_{1, 1, 1};
  float time_ = 0, nudge_ = -1;  // real seconds; the tap after a wrong press (-1: none)
};
