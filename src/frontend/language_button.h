#pragma once
// One language button; the object's name is its language code ("hi", "zh-CN", ...).

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class LanguageButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> titlePanel;
  float delay = 0;  // start of this button's pop, so the buttons pop one after another
  // The look of the button of the language in use, and its mark (a child shown only then).
  engine::Sprite currentSprite;
  engine::Ref<engine::GameObject> currentMark;

  void OnClicked();
  void DesableThisPanel();
  engine::Routine DesableSettingPanel();
  bool isCurrent() const;  // the saved language is this button's

  void awake() override;
  void onEnable() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LanguageButton>& t) {
    t.field("settingPanel", &LanguageButton::settingPanel)
        .field("titlePanel", &LanguageButton::titlePanel)
        .field("delay", &LanguageButton::delay, engine::notNegative("seconds"))
        .field("currentSprite", &LanguageButton::currentSprite)
        .field("currentMark", &LanguageButton::currentMark)
        .method("OnClicked", &LanguageButton::OnClicked)
        .method("DesableThisPanel", &LanguageButton::DesableThisPanel);
  }

 private:
  engine::Sprite normalSprite_;
};
