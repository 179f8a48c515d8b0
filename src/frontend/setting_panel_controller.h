/*
 * Opening the panel restores the saved sound choice and pops it in; the cross shrinks it away, and
 * switching the object off saves the choice. The pop and the shrink end by calling methods of this
 * class by name, so the names given in reflect() are part of the control flow.
 */
#pragma once
// The settings pop-up: sound on/off, more games and the language choice inside it.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class SettingPanelController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> soundButton;
  engine::Sprite onSprite;
  engine::Sprite offSprite;
  // Saved inverted: 0 for on, 1 for off. On opening, any saved value but 1 means on, and with no
  // saved value the field keeps what it had.
  bool soundOn = true;
  // Looked up in start() rather than set through reflect().
  engine::Ref<engine::GameObject> buttonSoundObject;
  engine::Ref<engine::GameObject> languagePanel;
  engine::Ref<engine::Label> mainText;
  int status = 0;

  void OnSoundButtonClicked();
  void OnMOreGamesBUttonClicked();
  void OnCrossClicked();
  void UpdateLanguage();
  // Grows the panel from zero to 1.5 times scale in one second, then has ActivateLanguage show the
  // language choice.
  void AnimateIn();
  // Switches the object off at once, without a tween; the cross has it called when the shrink
  // ends.
  void AnimateOut();
  void ActivateLanguage();
  void ChangeSprite() {}
  // Shrinking away (the cross, the back key or a language choice): gone for the back key.
  bool closing() const { return closing_; }
  // Only raises the flag and starts no shrink; the next onEnable() clears it.
  void markClosing() { closing_ = true; }

  void start() override;
  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<SettingPanelController>& t) {
    t.field("soundButton", &SettingPanelController::soundButton)
        .field("onSprite", &SettingPanelController::onSprite)
        .field("offSprite", &SettingPanelController::offSprite)
        .field("soundOn", &SettingPanelController::soundOn)
        .field("languagePanel", &SettingPanelController::languagePanel)
        .field("mainText", &SettingPanelController::mainText)
        .method("OnSoundButtonClicked", &SettingPanelController::OnSoundButtonClicked)
        .method("OnMOreGamesBUttonClicked", &SettingPanelController::OnMOreGamesBUttonClicked)
        .method("OnCrossClicked", &SettingPanelController::OnCrossClicked)
        .method("UpdateLanguage", &SettingPanelController::UpdateLanguage)
        .method("AnimateIn", &SettingPanelController::AnimateIn)
        .method("AnimateOut", &SettingPanelController::AnimateOut)
        .method("ActivateLanguage", &SettingPanelController::ActivateLanguage)
        .method("ChangeSprite", &SettingPanelController::ChangeSprite);
  }

 private:
  bool closing_ = false;
  // Leaves the current picture alone if the button, its renderer or the wanted sprite is missing.
  void showSoundSprite();
};
