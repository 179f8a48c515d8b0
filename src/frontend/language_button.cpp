/*
 * Pops a language button in from zero scale, matches its look to the saved language every frame,
 * and on a click saves the object's name as the language and hides the settings panel a second
 * later. Because update() compares with the saved value, buttons need not tell each other of a
 * change.
 */
#include "frontend/language_button.h"

#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/tween.h"
#include "frontend/language_panel.h"
#include "frontend/setting_panel_controller.h"

void LanguageButton::awake() {
  // Kept before update() can swap it, to return to when another language is chosen.
  if (auto* r = getComponent<engine::SpriteRenderer>()) normalSprite_ = r->sprite;
  // By default the button belongs to the settings panel it sits in.
  if (!settingPanel) {
    if (auto* sp = gameObject().getComponentInParent<SettingPanelController>()) settingPanel = &sp->gameObject();
  }
}

void LanguageButton::onEnable() {
  transform().setLocalScale({0, 0, 0});
  engine::Tween::scaleTo(&gameObject(), {0.8f, 0.8f, 0.8f}, 0.5f,
                         engine::TweenOptions::with(delay, engine::Ease::InBounce));
}

bool LanguageButton::isCurrent() const {
  return engine::Prefs::getString(keys::currentLanguage) == gameObject().name();
}

void LanguageButton::update() {
  bool current = isCurrent();
  if (currentMark && currentMark->activeSelf() != current) currentMark->setActive(current);
  auto* r = getComponent<engine::SpriteRenderer>();
  const engine::Sprite& look = current && currentSprite ? currentSprite : normalSprite_;
  if (r && look && r->sprite != look) r->sprite = look;
}

void LanguageButton::DesableThisPanel() {
  // A pop still running would keep setting the scale against this shrink, so it is stopped first.
  engine::Tween::stopAll(&gameObject());
  engine::Tween::scaleTo(&gameObject(), {0, 0, 0}, 0.5f, engine::TweenOptions::with(delay, engine::Ease::InBounce));
}

void LanguageButton::OnClicked() {
  const std::string& code = gameObject().name();
  // The live and saved language are both set before UpdateLanguage(), so it runs with the new one
  // in place.
  engine::Loc::setLanguage(code);
  engine::Prefs::setString(keys::currentLanguage, code);
  if (settingPanel) {
    if (auto* sp = settingPanel->getComponent<SettingPanelController>()) {
      sp->UpdateLanguage();
      sp->status = 0;
      sp->markClosing();
    }
  }
  if (auto* panel = gameObject().getComponentInParent<LanguagePanel>()) panel->ResetPanel();
  startRoutine(DesableSettingPanel());
}

engine::Routine LanguageButton::DesableSettingPanel() {
  co_await engine::seconds(1.0);
  if (settingPanel) settingPanel->setActive(false);
}
