/*
 * Runs the pause panel's buttons over state that outlives it: the engine's time scale, the saved
 * sound setting with Globals::isSoundOn, and the advert counter. Enabling the panel brings sound
 * and picture in line with the saved setting; resume, home and replay each put the time scale back
 * to 1.
 */
#include "levelplay/hud/pause_panel_controller.h"

#include "core/globals.h"
#include "engine/i18n.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "services/ads_seam.h"
#include "services/bg_sound_controller.h"
#include "services/button_sound_controller.h"
#include "services/level_load.h"
#include "services/screen_helpers.h"

void PausePanelController::awake() {
  buttonSoundObject = engine::findObject("ButtonSoundObject");
  if (pausedText) pausedText->text = engine::Loc::get("GameScene.Paused");
}

void PausePanelController::onEnable() {
  if (!enabledOnce_) {
    enabledOnce_ = true;
    // At this scale a real minute moves scaled time by 0.6 ms.
    engine::Time::setTimeScale(1e-5f);
  }
  if (BlackShadow) BlackShadow->setActive(true);
  bool on = BgSoundController::savedSoundOn();
  // Set before UpdateSoundButton, which picks its picture from this flag.
  Globals::isSoundOn = on;
  if (BgSoundController* music = BgSoundController::_instance.get()) {
    if (on) {
      music->UnMuteSound();
    } else {
      music->MuteSound();
    }
  }
  UpdateSoundButton();
}

void PausePanelController::update() {
  // Repeated every frame, so a change of the flag made elsewhere shows too.
  UpdateSoundButton();
  if (screens::takeBackKey()) OnResumeClicked();
}

void PausePanelController::onDisable() {
  // Covers a panel switched off by other means than its buttons.
  if (BlackShadow) BlackShadow->setActive(false);
}

void PausePanelController::UpdateSoundButton() {
  if (!soundButton) return;
  if (auto* r = soundButton->getComponent<engine::SpriteRenderer>())
    r->sprite = Globals::isSoundOn ? soundOn : soundOff;
}

void PausePanelController::PlayButtonSound() { ButtonSoundController::playButtonSoundOn(buttonSoundObject.get()); }

void PausePanelController::OnResumeClicked() {
  PlayButtonSound();
  if (BlackShadow) BlackShadow->setActive(false);
  gameObject().setActive(false);
  engine::Time::setTimeScale(1);
}

void PausePanelController::OnHomeClicked() {
  PlayButtonSound();
  engine::Time::setTimeScale(1);
  if (BlackShadow) BlackShadow->setActive(false);
  gameObject().setActive(false);
  engine::SceneManager::loadScene("MainScene");
  requestInterstitialAdvert();
}

void PausePanelController::OnReplayClicked() {
  engine::Time::setTimeScale(1);
  engine::SceneManager::loadScene(engine::SceneManager::activeSceneName());
  LevelLoad::AdsCounter += 1;
  // A count of 3 or 6 asks for an advert, 4 or 5 does not.
  if (LevelLoad::AdsCounter > 0 && LevelLoad::AdsCounter % 3 == 0) requestInterstitialAdvert();
}

void PausePanelController::OnSoundButtonClicked() {
  BgSoundController::setSoundOn(!Globals::isSoundOn);
  PlayButtonSound();
  UpdateSoundButton();
}
