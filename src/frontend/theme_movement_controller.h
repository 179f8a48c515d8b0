#pragma once
// The strip of theme buttons: scrolls towards the highest unlocked theme when the screen opens,
// stopping where the card of the kitchen the player is on shows whole; its own theme handlers
// and the back button.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"

class ThemeMovementController : public engine::Component {
 public:
  engine::Ref<engine::ScrollBar> scrollBar;
  engine::Ref<engine::Label> modeText;
  engine::Ref<engine::GameObject> buttonSoundObject;

  void OnClickedToRestaurent();
  void OnClickedToSeaBeach();
  void OnClickedToHomeThmeme();
  void OnClickedToBakery();
  void OnBackClicked();
  static float GetMaxLimit();
  // The scroll value nearest `wanted` at which theme `theme`'s card lies whole on screen.
  float ScrollShowingWhole(int theme, float wanted) const;
  engine::Routine SetAnimation();

  void awake() override;
  void start() override;

  static void reflect(engine::TypeBuilder<ThemeMovementController>& t) {
    t.field("scrollBar", &ThemeMovementController::scrollBar)
        .field("modeText", &ThemeMovementController::modeText)
        .method("OnClickedToRestaurent", &ThemeMovementController::OnClickedToRestaurent)
        .method("OnClickedToSeaBeach", &ThemeMovementController::OnClickedToSeaBeach)
        .method("OnClickedToHomeThmeme", &ThemeMovementController::OnClickedToHomeThmeme)
        .method("OnClickedToBakery", &ThemeMovementController::OnClickedToBakery)
        .method("OnBackClicked", &ThemeMovementController::OnBackClicked);
  }

 private:
  void enter(int theme, const std::string& scene);
};
