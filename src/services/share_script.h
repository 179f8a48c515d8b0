#pragma once
// The share bar: the share control (this object, tapped through a ray cast from the main
// camera), the sound toggle, the maker's other games and the shop.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class ShareScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> soundButton;  // shows SoundOn or SoundOff
  engine::Sprite SoundOn, SoundOff;
  bool soundOn = true;
  engine::Ref<engine::GameObject> buttonSoundObject;  // "ButtonSoundObject"

  void awake() override;
  void start() override;
  void update() override;

  void OnshareClick();
  engine::Routine TakeScreenshotAndShare();
  void SoundClick();
  void MoreApp();
  void OnShopButtonClicked();
  void UpdateSounButton12();
  void StageButtonsStage(bool show);
  void ShareApp() {}

  static void reflect(engine::TypeBuilder<ShareScript>& t) {
    t.field("soundButton", &ShareScript::soundButton)
        .field("SoundOn", &ShareScript::SoundOn)
        .field("SoundOff", &ShareScript::SoundOff)
        .method("OnshareClick", &ShareScript::OnshareClick)
        .method("SoundClick", &ShareScript::SoundClick)
        .method("MoreApp", &ShareScript::MoreApp)
        .method("OnShopButtonClicked", &ShareScript::OnShopButtonClicked)
        .method("UpdateSounButton12", &ShareScript::UpdateSounButton12)
        .method("ShareApp", &ShareScript::ShareApp);
  }

 private:
  void playButtonSound();
};
