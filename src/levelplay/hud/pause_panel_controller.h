/*
 * Declares the panel's scene references, button handlers and lifecycle hooks. The reflect table
 * exposes the references for loading and the click handlers by name, so the handlers need no C++
 * caller.
 */
#pragma once
// The in-level pause panel: resume, home, replay and the sound toggle.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class PausePanelController : public engine::Component {
 public:
  // Follows the panel's visibility through onEnable and onDisable; null is accepted.
  engine::Ref<engine::GameObject> BlackShadow;
  engine::Ref<engine::GameObject> soundButton;  // its SpriteRenderer shows soundOn / soundOff
  engine::Sprite soundOn;
  engine::Sprite soundOff;
  engine::Ref<engine::Label> pausedText;
  // Looked up by name in awake, which replaces a value loaded through reflect.
  engine::Ref<engine::GameObject> buttonSoundObject;

  void OnResumeClicked();
  void OnHomeClicked();
  void OnReplayClicked();
  void OnSoundButtonClicked();

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<PausePanelController>& t) {
    t.field("BlackShadow", &PausePanelController::BlackShadow)
        .field("soundButton", &PausePanelController::soundButton)
        .field("soundOn", &PausePanelController::soundOn)
        .field("soundOff", &PausePanelController::soundOff)
        .field("pausedText", &PausePanelController::pausedText)
        .field("buttonSoundObject", &PausePanelController::buttonSoundObject)
        .method("OnResumeClicked", &PausePanelController::OnResumeClicked)
        .method("OnHomeClicked", &PausePanelController::OnHomeClicked)
        .method("OnReplayClicked", &PausePanelController::OnReplayClicked)
        .method("OnSoundButtonClicked", &PausePanelController::OnSoundButtonClicked);
  }

 private:
  // Does nothing without a button or its sprite renderer, so it can run every frame on a partly
  // wired panel.
  void UpdateSoundButton();
  void PlayButtonSound();
  // Set by the first onEnable and not cleared, so this instance lowers the time scale there once.
  bool enabledOnce_ = false;
};
