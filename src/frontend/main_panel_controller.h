/*
 * Gives the engine a menu component to drive: reflect publishes its scene objects, sprites and
 * click handlers under string names, while awake, start, update and onApplicationPause are
 * overrides of the component base. Fields left out of reflect are run-time state that starts from
 * the defaults written here. Pause handling is complete in this header: it acts on resuming and
 * does nothing on going into the background.
 */
#pragma once
// The main menu ("MainScene"): first-run set-up of the saved state, Play, the sound toggle, the
// side buttons, shop, leaderboard, settings, exit, more games and the privacy page.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "services/ads_seam.h"

class MainPanelController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> exitPanel;
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> soundButton;  // its SpriteRenderer shows SoundOn / SoundOff
  engine::Ref<engine::GameObject> shopButton;
  engine::Ref<engine::GameObject> moreGameButton;
  engine::Sprite SoundOn;
  engine::Sprite SoundOff;

  // Neither this field nor the four after it is listed in reflect, so a value for them has to come
  // from code, not from a published field.
  float gameCoins = 0;
  float gameGems = 0;
  bool isButtonsOpen = false;
  // Starts as on, so a menu with nothing else applied counts as having sound.
  bool soundOn = true;
  engine::Ref<engine::GameObject> buttonSoundObject;

  void OnPlayButtonClicked();
  void OnShopButtonClicked();
  void OnSoundButtonClicked();
  void OnAchievementClicked();
  void OExitClicked();
  void OnExitOkClicked();
  void OnExitNoClicked();
  void OnSettingClicked();
  void OnLanguageClicked();  // opens the settings panel (language choice)
  void OnMoreAppClicked();
  void ONPrivacyPolicyClicked();
  void StageButtonsStage(bool show);
  void HidePopUps();
  // Static, so it can be called without a menu object and cannot depend on the fields above.
  static std::string getSystemLanguage();

  void LoadGameStatus();

  void awake() override;
  void start() override;
  void update() override;
  // Back from the background: the app-open advert, unless the game itself sent the player away.
  void onApplicationPause(bool paused) override {
    // The call comes with true on leaving and false on coming back; only false passes this test.
    if (!paused) appReturnedToForeground();
  }

  // The strings repeat the C++ spelling exactly, odd ones such as "OExitClicked" and
  // "ONPrivacyPolicyClicked" included. A rename of a member has to consider the string too, since
  // anything bound to the old name would no longer match.
  static void reflect(engine::TypeBuilder<MainPanelController>& t) {
    t.field("exitPanel", &MainPanelController::exitPanel)
        .field("settingPanel", &MainPanelController::settingPanel)
        .field("soundButton", &MainPanelController::soundButton)
        .field("shopButton", &MainPanelController::shopButton)
        .field("moreGameButton", &MainPanelController::moreGameButton)
        .field("SoundOn", &MainPanelController::SoundOn)
        .field("SoundOff", &MainPanelController::SoundOff)
        .method("OnPlayButtonClicked", &MainPanelController::OnPlayButtonClicked)
        .method("OnShopButtonClicked", &MainPanelController::OnShopButtonClicked)
        .method("OnSoundButtonClicked", &MainPanelController::OnSoundButtonClicked)
        .method("OnAchievementClicked", &MainPanelController::OnAchievementClicked)
        .method("OExitClicked", &MainPanelController::OExitClicked)
        .method("OnExitOkClicked", &MainPanelController::OnExitOkClicked)
        .method("OnExitNoClicked", &MainPanelController::OnExitNoClicked)
        .method("OnSettingClicked", &MainPanelController::OnSettingClicked)
        .method("OnLanguageClicked", &MainPanelController::OnLanguageClicked)
        .method("OnMoreAppClicked", &MainPanelController::OnMoreAppClicked)
        .method("ONPrivacyPolicyClicked", &MainPanelController::ONPrivacyPolicyClicked)
        .method("HidePopUps", &MainPanelController::HidePopUps);
  }

 private:
  void showSoundSprite();
};
