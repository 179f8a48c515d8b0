#pragma once
// The share bar: the share control (this object, tapped through a ray cast from the camera that
// draws it: the main camera for a control in the kitchen's world, the UI camera for one on a
// menu or a panel), the sound toggle, the maker's other games and the shop. What the share sheet
// reports when it is done shows for a moment in `notice` (a label, optional): the link copied,
// or thanks for sharing; nothing when the player closed the sheet.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "platform/share_sheet.h"

class ShareScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> soundButton;  // shows SoundOn or SoundOff
  engine::Sprite SoundOn, SoundOff;
  bool soundOn = true;
  engine::Ref<engine::GameObject> buttonSoundObject;  // "ButtonSoundObject"
  engine::Ref<engine::GameObject> notice;             // a label, hidden until a share completes
  float noticeSeconds = 2.5f;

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
  // The share sheet is done: the notice for its result.
  void OnShareDone(platform::ShareResult result, const std::string& targetApp);
  void HideNotice();

  static void reflect(engine::TypeBuilder<ShareScript>& t) {
    t.field("soundButton", &ShareScript::soundButton)
        .field("SoundOn", &ShareScript::SoundOn)
        .field("SoundOff", &ShareScript::SoundOff)
        .field("notice", &ShareScript::notice)
        .field("noticeSeconds", &ShareScript::noticeSeconds, engine::positive("seconds"))
        .method("OnshareClick", &ShareScript::OnshareClick)
        .method("SoundClick", &ShareScript::SoundClick)
        .method("MoreApp", &ShareScript::MoreApp)
        .method("OnShopButtonClicked", &ShareScript::OnShopButtonClicked)
        .method("UpdateSounButton12", &ShareScript::UpdateSounButton12)
        .method("ShareApp", &ShareScript::ShareApp)
        .method("HideNotice", &ShareScript::HideNotice);
  }

 private:
  void playButtonSound();
};
