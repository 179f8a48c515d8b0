/*
 * Runs the main menu: it loads or creates the saved values a player needs, then answers the
 * buttons and the back key. awake prepares balances, language and sound before start hides the
 * pop-ups. The settings and exit panels are shown and hidden by switching their objects on and
 * off, and the back key reads that same state to choose what to close. The sound choice lives in
 * soundOn, which the button's sprite follows each frame.
 */
#include "frontend/main_panel_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/device_language.h"
#include "frontend/setting_panel_controller.h"
#include "services/ads_seam.h"
#include "services/bg_sound_controller.h"
#include "services/games_seam.h"
#include "services/screen_helpers.h"

using engine::Prefs;

void MainPanelController::awake() {
  buttonSoundObject = screens::findButtonSoundObject();
  LoadGameStatus();
  StageButtonsStage(true);
  soundOn = BgSoundController::savedSoundOn();
  Globals::isSoundOn = soundOn;
}

void MainPanelController::LoadGameStatus() {
  // A new player starts with 500 coins and 2 gems. A save that holds one balance but not the other
  // (its row unreadable) has only the missing one started afresh: the coins are never lost for
  // the gems, nor the gems for the coins.
  core::Wallet::openBalances(500, 2);
  // Read after openBalances has filled the gaps, so a save with neither balance gives 500 and 2
  // here.
  gameCoins = core::Wallet::coins();
  gameGems = core::Wallet::gems();
  // Globals and the saved key end up equal either way: a missing key is created as 0.
  if (Prefs::hasKey(keys::customerPatience)) {
    Globals::customerPatience = Prefs::getFloat(keys::customerPatience);
  } else {
    Globals::customerPatience = 0;
    Prefs::setFloat(keys::customerPatience, 0);
  }
  // The device language is only a first guess; a language already saved is left alone.
  if (!Prefs::hasKey(keys::currentLanguage)) Prefs::setString(keys::currentLanguage, getSystemLanguage());
  if (!Prefs::hasKey(keys::socialMeterSlot)) Prefs::setInt(keys::socialMeterSlot, 3);
}

void MainPanelController::start() {
  engine::Input::setMultiTouchEnabled(false);
  HidePopUps();
  loadAppOpenAdvert();
}

void MainPanelController::update() {
  showSoundSprite();
  // The back key closes what is open, one pop-up a press; on the bare menu it asks to exit.
  if (!screens::takeBackKey()) return;
  auto* settings =
      settingPanel && settingPanel->activeSelf() ? settingPanel->getComponent<SettingPanelController>() : nullptr;
  // Settings that are already closing are not closed a second time; the press then goes on to the
  // exit panel.
  if (settings && !settings->closing()) {
    settings->OnCrossClicked();
  } else if (exitPanel && exitPanel->activeSelf()) {
    OnExitNoClicked();
  } else if (exitPanel) {
    exitPanel->setActive(true);
  }
}

void MainPanelController::showSoundSprite() {
  if (!soundButton) return;
  if (auto* r = soundButton->getComponent<engine::SpriteRenderer>()) {
    const engine::Sprite& s = soundOn ? SoundOn : SoundOff;
    // Without a sprite for this state the button keeps the one it has.
    if (s) r->sprite = s;
  }
}

void MainPanelController::OnPlayButtonClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("SelectTheme");
  requestInterstitialAdvert();
}

void MainPanelController::OnShopButtonClicked() {
  // Noted before the load is requested, while this menu is still the active scene.
  Globals::prevSceneName = engine::SceneManager::activeSceneName();
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("UpgradeScene");
}

void MainPanelController::OnSoundButtonClicked() {
  soundOn = !soundOn;
  BgSoundController::setSoundOn(soundOn);
  showSoundSprite();
  // After the change: heard only when sound has just been switched on.
  screens::playButtonSound(buttonSoundObject.get());
}

void MainPanelController::OnAchievementClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  showLeaderboard();
}

void MainPanelController::OExitClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  if (exitPanel) exitPanel->setActive(true);
}

void MainPanelController::OnExitOkClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  screens::quitApplication();
}

// The back key comes through here too, so closing the panel that way also plays the button sound.
void MainPanelController::OnExitNoClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  if (exitPanel) exitPanel->setActive(false);
}

void MainPanelController::OnSettingClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  // Each tap flips isButtonsOpen. Closing hides just the shop button, as StageButtonsStage touches
  // no other; opening shows it and replays the slide of all three buttons.
  if (isButtonsOpen) {
    StageButtonsStage(false);
  } else {
    StageButtonsStage(true);
    for (engine::GameObject* g : {soundButton.get(), moreGameButton.get(), shopButton.get()}) {
      if (!g) continue;
      if (auto* tw = g->getComponent<engine::TweenPosition>()) {
        // Rewound first, because a tween that has already played would otherwise start from its
        // end.
        tw->resetToBeginning();
        tw->playForward();
      }
    }
  }
  isButtonsOpen = !isButtonsOpen;
}

void MainPanelController::OnLanguageClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  // The exit question gives way to the settings, so the two pop-ups are not left open together.
  if (exitPanel) exitPanel->setActive(false);
  if (settingPanel) settingPanel->setActive(true);
}

void MainPanelController::OnMoreAppClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  screens::openSettingsLink("links.moreGames");
}

void MainPanelController::ONPrivacyPolicyClicked() { screens::openSettingsLink("links.privacy"); }

void MainPanelController::StageButtonsStage(bool show) {
  if (shopButton) shopButton->setActive(show);
}

void MainPanelController::HidePopUps() {
  if (settingPanel) settingPanel->setActive(false);
  if (exitPanel) exitPanel->setActive(false);
}

std::string MainPanelController::getSystemLanguage() {
  return frontend::languageCodeForName(frontend::deviceLanguageName());
}
