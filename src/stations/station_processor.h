#pragma once
// A processor: the device a cook-and-serve item lies on while it cooks (a grill, the hot-dog
// grill, a pan). Items write its status (on, empty, warm, burnt) and it shows it: the status
// light, the smoke, the cooking and burning cue, sounds through its own audio source.
//
// A new processor derives from it, says how long an item cooks on it (cookTime) and shows its
// status in its update (setLight, showProgress); items find it by its tag.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class StationProcessor : public engine::Component {
 public:
  bool isOn = false;
  bool isEmpty = true;
  bool isWarm = false;
  bool isOverburned = false;
  engine::Sound frySfx, readySfx, overburnSfx;
  engine::Ref<engine::GameObject> lightGO;
  std::vector<engine::Sprite> statusMat;  // [0] idle, [1] cooking or warm, [2] burnt
  engine::Ref<engine::GameObject> smoke;
  // The cooking cue: a bar whose child "Fill" grows with the cooking; hidden when nothing cooks.
  engine::Ref<engine::GameObject> progressBar;
  float cookProgress = -1;  // 0..1 while something cooks here, else -1 (written by the item)
  // While a cooked item waits here, the same bar counts towards its burning in warmer colours.
  float burnProgress = -1;
  std::vector<engine::Sprite> progressLooks;  // [0] cooking, [1] cooked, [2] about to burn
  // The share of the countdown to burning after which the bar warns (children "Ready", "Warn"
  // of the bar show the two halves).
  static constexpr float kLateFrom = 0.6f;
  engine::Ref<engine::GameObject> currentObject;  // the piece that claimed it (the spice reads it)

  // Seconds an item cooks here.
  virtual float cookTime() const = 0;

  // The cooking look (smoke; a pan also lights its fire).
  virtual void ActivateSmoke();
  virtual void DeActivateSmoke();
  void playSfx(const engine::Sound& clip);
  // Lids exist only on the boil machine.
  virtual void OpenCap() {}
  virtual void CloseCap() {}

  void awake() override;
  void start() override;

 protected:
  void setLight(int index);
  void showProgress();
  template <class T>
  static void reflectStatus(engine::TypeBuilder<T>& t) {
    t.field("isOn", &StationProcessor::isOn)
        .field("isEmpty", &StationProcessor::isEmpty)
        .field("isWarm", &StationProcessor::isWarm)
        .field("isOverburned", &StationProcessor::isOverburned)
        .field("frySfx", &StationProcessor::frySfx)
        .field("readySfx", &StationProcessor::readySfx)
        .field("overburnSfx", &StationProcessor::overburnSfx)
        .field("lightGO", &StationProcessor::lightGO)
        .field("statusMat", &StationProcessor::statusMat)
        .field("smoke", &StationProcessor::smoke)
        .field("progressBar", &StationProcessor::progressBar)
        .field("progressLooks", &StationProcessor::progressLooks)
        .method("ActivateSmoke", &StationProcessor::ActivateSmoke)
        .method("DeActivateSmoke", &StationProcessor::DeActivateSmoke);
  }
};
