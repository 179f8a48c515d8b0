#pragma once
// One theme button of the theme screen: shows the theme open or locked and, once armed, enters
// the theme's level map.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"

class ThemeController : public engine::Component {
 public:
  int themeId = 1;
  engine::Sprite onSprite;
  engine::Sprite offSprite;
  engine::Ref<engine::Label> _themeName;
  int maxUnlockTheme = 1;
  bool isOpen = false;
  bool canSelectTheme = false;
  engine::Ref<engine::GameObject> buttonSoundObject;
  engine::Ref<engine::GameObject> lockLook;        // optional padlock shown while locked
  engine::Ref<engine::GameObject> comingSoonLook;  // optional sign shown while the theme is not built
  // Optional: the note a tap on a locked card shows (its "Text" child says how to open the theme).
  engine::Ref<engine::GameObject> lockedNotice;

  static constexpr float kArmDelay = 1.25f;  // taps before this are drags of the strip at opening

  void OnClickToThis();
  void SetLanguage();
  engine::Routine ActivateTheme();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<ThemeController>& t) {
    t.field("themeId", &ThemeController::themeId)
        .field("onSprite", &ThemeController::onSprite)
        .field("offSprite", &ThemeController::offSprite)
        .field("_themeName", &ThemeController::_themeName)
        .field("maxUnlockTheme", &ThemeController::maxUnlockTheme)
        .field("lockLook", &ThemeController::lockLook)
        .field("comingSoonLook", &ThemeController::comingSoonLook)
        .field("lockedNotice", &ThemeController::lockedNotice)
        .method("OnClickToThis", &ThemeController::OnClickToThis)
        .method("SetLanguage", &ThemeController::SetLanguage);
  }

 private:
  void shake();
  void sayHowToOpen();
  bool playable_ = false;  // the theme's play scene is part of the game's data
  engine::TweenId shake_ = 0;
  engine::Vec3 restPos_;
};
