#include "frontend/theme_controller.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/screen_helpers.h"

using engine::Prefs;

void ThemeController::awake() {
  if (auto* drag = getComponent<engine::DragScroll>()) drag->setEnabled(false);
  buttonSoundObject = screens::findButtonSoundObject();
  playable_ = screens::themePlayable(themeId);
  SetLanguage();
}

void ThemeController::SetLanguage() {
  screens::applySavedLanguage();
  std::string key = screens::themeNameKey(themeId);
  if (!key.empty() && _themeName) _themeName->text = engine::Loc::get(key);
}

void ThemeController::start() { startRoutine(ActivateTheme()); }

engine::Routine ThemeController::ActivateTheme() {
  co_await engine::seconds(kArmDelay);
  canSelectTheme = true;
  if (auto* drag = getComponent<engine::DragScroll>()) drag->setEnabled(true);
}

void ThemeController::update() {
  if (Prefs::hasKey(keys::maxUnlockTheme)) maxUnlockTheme = Prefs::getInt(keys::maxUnlockTheme);
  // Written back so the first visit creates the key; only when it differs, since the store
  // writes through to disk.
  if (!Prefs::hasKey(keys::maxUnlockTheme) || Prefs::getInt(keys::maxUnlockTheme) != maxUnlockTheme) {
    Prefs::setInt(keys::maxUnlockTheme, maxUnlockTheme);
  }
  isOpen = themeId <= maxUnlockTheme && playable_;
  if (auto* r = getComponent<engine::SpriteRenderer>()) {
    const engine::Sprite& s = isOpen ? onSprite : offSprite;
    if (s) r->sprite = s;
  }
  // A theme still to be built says so rather than showing a padlock that no win would open;
  // the sign goes by itself once the theme's play scene is in the game's data.
  if (lockLook) lockLook->setActive(!isOpen && playable_);
  if (comingSoonLook) comingSoonLook->setActive(!playable_);
}

void ThemeController::shake() {
  // The card shakes its head; a second tap restarts the shake from the card's place.
  if (shake_) {
    engine::Tween::stop(shake_);
    transform().setLocalPosition(restPos_);
  }
  restPos_ = transform().localPosition();
  shake_ = engine::Tween::shakePosition(&gameObject(), {0.04f, 0, 0}, 0.5f);
}

// A locked kitchen opens with the last level of the one before it.
void ThemeController::sayHowToOpen() {
  screens::playLevelLockSound(buttonSoundObject.get());
  engine::GameObject* note = lockedNotice.get();
  if (!note) return;
  engine::GameObject* text = note->findChild("Text");
  if (auto* l = text ? text->getComponent<engine::Label>() : nullptr) {
    screens::applySavedLanguage();
    l->text = screens::localizedFormat("Menu.ThemeLocked", engine::Loc::get(screens::themeNameKey(themeId - 1)));
  }
  engine::Tween::stopAll(note);
  screens::popIn(note, 0.6f, 0.3f);
  engine::Tween::scaleTo(note, {0, 0, 0}, 0.3f, engine::TweenOptions::with(2.4f, engine::Ease::InBack));
}

void ThemeController::OnClickToThis() {
  if (!canSelectTheme) return;
  if (!playable_) shake();
  if (!isOpen && playable_) {
    shake();
    sayHowToOpen();
  }
  if (!isOpen) return;
  screens::playButtonSound(buttonSoundObject.get());
  Globals::currentTheme = themeId;
  screens::buildProductTable(themeId);
  engine::SceneManager::loadScene(screens::levelMapScene(themeId));
}
