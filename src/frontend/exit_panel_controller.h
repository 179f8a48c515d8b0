/*
 * Declares the component that words the exit question and answers its buttons, keeping the Play
 * button hidden meanwhile.
 */
#pragma once
// The exit confirmation inside the exit pop-up.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class ExitPanelController : public engine::Component {
 public:
  engine::Ref<engine::Label> exit;
  // Filled by awake() and left out of reflect().
  engine::Ref<engine::GameObject> buttonSoundObject;
  engine::Ref<engine::GameObject> playbutton;  // hidden while the exit panel is up

  void OnExitOk();
  void OnExitCancel();
  void OnLikeClicked();

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;

  static void reflect(engine::TypeBuilder<ExitPanelController>& t) {
    t.field("exit", &ExitPanelController::exit)
        .field("playbutton", &ExitPanelController::playbutton)
        .method("OnExitOk", &ExitPanelController::OnExitOk)
        .method("OnExitCancel", &ExitPanelController::OnExitCancel)
        .method("OnLikeClicked", &ExitPanelController::OnLikeClicked);
  }

 private:
  // Applies the saved language and rewrites the label; start() calls it once and update() on every
  // frame.
  void refresh();
};
