#pragma once
// One language button; the object's name is its language code ("hi", "zh-CN", ...).

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class LanguageButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> titlePanel;
  float delay = 0;  // start of this button's pop, so the buttons pop one after another

  void OnClicked();
  void DesableThisPanel();
  engine::Routine DesableSettingPanel();

  void awake() override;
  void onEnable() override;

  static void reflect(engine::TypeBuilder<LanguageButton>& t) {
    t.field("settingPanel", &LanguageButton::settingPanel)
        .field("titlePanel", &LanguageButton::titlePanel)
        .field("delay", &LanguageButton::delay, engine::notNegative("seconds"))
        .method("OnClicked", &LanguageButton::OnClicked)
        .method("DesableThisPanel", &LanguageButton::DesableThisPanel);
  }
};
