#include "frontend/setting_panel_controller.h"

#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/tween.h"
#include "frontend/language_panel.h"
#include "services/bg_sound_controller.h"
#include "services/screen_helpers.h"

using engine::Prefs;

void SettingPanelController::start() { buttonSoundObject = screens::findButtonSoundObject(); }

void SettingPanelController::onEnable() {
  closing_ = false;
  UpdateLanguage();
  if (Prefs::hasKey(keys::soundState)) soundOn = Prefs::getInt(keys::soundState) != 1;
  showSoundSprite();
  AnimateIn();
}

void SettingPanelController::onDisable() {
  Prefs::setInt(keys::soundState, soundOn ? 0 : 1);
  // A pop or shrink still running must not call back into a closed panel.
  engine::Tween::stopAll(&gameObject());
  AnimateOut();
}

void SettingPanelController::UpdateLanguage() {
  screens::applySavedLanguage();
  if (mainText) mainText->text = engine::Loc::get("LanguagePanel.Language");
}

void SettingPanelController::AnimateIn() {
  // Pops from nothing on every opening, also after a language choice closed it at full size.
  transform().setLocalScale({0, 0, 0});
  if (languagePanel) languagePanel->setActive(false);  // shown once the pop has ended
  engine::TweenOptions o;
  o.easing = engine::Ease::Spring;
  o.onComplete = engine::Tween::call(&gameObject(), "ActivateLanguage");
  engine::Tween::scaleTo(&gameObject(), {1.5f, 1.5f, 1.5f}, 1.0f, o);
}

void SettingPanelController::AnimateOut() { gameObject().setActive(false); }

void SettingPanelController::ActivateLanguage() {
  if (languagePanel) languagePanel->setActive(true);
}

void SettingPanelController::OnSoundButtonClicked() {
  soundOn = !soundOn;
  BgSoundController::setSoundOn(soundOn);
  showSoundSprite();
  screens::playButtonSound(buttonSoundObject.get());
}

void SettingPanelController::showSoundSprite() {
  if (!soundButton) return;
  if (auto* r = soundButton->getComponent<engine::SpriteRenderer>()) {
    const engine::Sprite& s = soundOn ? onSprite : offSprite;
    if (s) r->sprite = s;
  }
}

void SettingPanelController::OnMOreGamesBUttonClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  screens::openSettingsLink("links.moreGames");
}

void SettingPanelController::OnCrossClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  closing_ = true;
  // A close during the pop ends the pop: its end would show the languages on a closing panel.
  engine::Tween::stopAll(&gameObject());
  float delay = 0;
  if (languagePanel && languagePanel->activeInHierarchy()) {
    if (auto* lp = languagePanel->getComponent<LanguagePanel>()) lp->ResetPanel();
    status = 0;
    delay = 0.5f;
  }
  engine::TweenOptions o = engine::TweenOptions::with(delay, engine::Ease::InBack);
  o.onComplete = engine::Tween::call(&gameObject(), "AnimateOut");
  engine::Tween::scaleTo(&gameObject(), {0, 0, 0}, 1.0f, o);
}
