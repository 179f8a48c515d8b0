#pragma once
// The macaroni cooker (tag "MacroniCooker", on the object "MaroniCooker"): it cooks one portion
// at a time for `processTimer` seconds, showing it with its lid and its red button, and then
// opens its lid and sets a ready serving out on its first free serving place. The serving places
// are a rack only the cooker fills (macPositions, local to the cooker; macEmptyPos); a
// served serving frees its place.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/slot_rack.h"

class MacroniCookerController : public SlotRack {
 public:
  static inline float processTimer = 5;

  bool isEmpty = true;
  bool isOn = false;
  engine::Sprite redButton, greenButton;
  engine::Ref<engine::GameObject> buttonObject;
  engine::Ref<engine::GameObject> capObject;
  engine::Sprite capClose, capOpen, capProcessing;
  engine::Sound processSfx;  // as cooking starts
  engine::Sound lidSfx;      // as the lid opens to set a serving out
  // The cooking cue: a bar whose child "Fill" grows while a portion cooks.
  engine::Ref<engine::GameObject> progressBar;
  float cookProgress = -1;  // 0..1 while a portion cooks (written by the portion)

  MacroniCookerController() {
    refill = "none";
    startsFull = false;
  }

  void OpenCap();
  void CloseCap();
  void playSfx();
  void OnMacroniCooked();
  engine::Routine ProcessAfterCook();

  void update() override;

  static void reflect(engine::TypeBuilder<MacroniCookerController>& t) {
    t.field("MacroniToServe", &SlotRack::item)
        .field("macPositions", &SlotRack::emptyPositions)
        .field("macEmptyPos", &SlotRack::emptyPos)
        .field("namePrefix", &SlotRack::namePrefix)
        .field("isEmpty", &MacroniCookerController::isEmpty)
        .field("redButton", &MacroniCookerController::redButton)
        .field("greenButton", &MacroniCookerController::greenButton)
        .field("buttonObject", &MacroniCookerController::buttonObject)
        .field("capObject", &MacroniCookerController::capObject)
        .field("capClose", &MacroniCookerController::capClose)
        .field("capOpen", &MacroniCookerController::capOpen)
        .field("capProcessing", &MacroniCookerController::capProcessing)
        .field("processSfx", &MacroniCookerController::processSfx)
        .field("lidSfx", &MacroniCookerController::lidSfx)
        .field("progressBar", &MacroniCookerController::progressBar)
        .method("OpenCap", &MacroniCookerController::OpenCap)
        .method("CloseCap", &MacroniCookerController::CloseCap)
        .method("OnMacroniCooked", &MacroniCookerController::OnMacroniCooked);
  }

 protected:
  void onFilled(engine::GameObject& serving, int slot) override;
};
