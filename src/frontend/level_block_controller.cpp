/*
 * Draws one block of a theme's level map and turns a tap on it into a level start. The theme's
 * highest unlocked level is loaded once at start and kept in the component; the lock look, the
 * stars and the pulse are all decided by comparing the block's number with it. A tap on a locked
 * block only shakes it, while an open one records the game mode and the level before a scene is
 * loaded.
 */
#include "frontend/level_block_controller.h"

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/screen_helpers.h"

using engine::Prefs;

namespace frontend {
// The fallback counts only while the key is missing, because it is then saved: a first call with 1
// stores 1, and a later call with 5 still returns 1.
int loadMaxUnlockLevel(int fallback) {
  const std::string key = keys::maxUnlockLevel(Globals::currentTheme);
  int value = fallback;
  if (Prefs::hasKey(key)) {
    value = Prefs::getInt(key);
  } else {
    Prefs::setInt(key, value);
  }
  Globals::_maxUnlockedLevel = value;
  return value;
}
}  // namespace frontend

void LevelBlockController::awake() { buttonSoundObject = screens::findButtonSoundObject(); }

void LevelBlockController::start() {
  // Must run first: locked() compares levelNo with maxUnlockLevel, so the star lookup and the
  // pulse both depend on the loaded value.
  GetMaxUnlockLevel();
  SetStarValue();
  AnimateBlock();
}

void LevelBlockController::GetMaxUnlockLevel() { maxUnlockLevel = frontend::loadMaxUnlockLevel(maxUnlockLevel); }

void LevelBlockController::SetStarValue() {
  if (!locked()) thisLevelStar = Prefs::getInt(keys::star(Globals::currentTheme, levelNo));
  // Clamped to 0 to 3. With offSet 5 and two stars, children 5 and 6 are switched on; nothing is
  // switched off here, so a star already active stays so.
  int n = thisLevelStar < 0 ? 0 : (thisLevelStar > 3 ? 3 : thisLevelStar);
  for (int k = 0; k < n; ++k) {
    int idx = offSet + k;
    if (idx >= 0 && idx < gameObject().childCount()) gameObject().child(idx)->setActive(true);
  }
}

void LevelBlockController::AnimateBlock() {
  if (levelNo == maxUnlockLevel) {
    transform().setLocalScale({0.95f, 0.95f, 0.95f});
    engine::TweenOptions o;
    o.easing = engine::Ease::InOutQuad;
    o.loop = engine::LoopType::PingPong;
    pulse_ = engine::Tween::scaleTo(&gameObject(), {1.05f, 1.05f, 1.05f}, 1.0f, o);
  } else if (auto* tw = getComponent<engine::TweenScale>()) {
    tw->setEnabled(false);
  }
}

bool LevelBlockController::pulsing() const {
  engine::Engine* e = engine::Engine::current();
  return pulse_ != 0 && e && e->tweens().running(pulse_);
}

void LevelBlockController::update() {
  bool isLocked = locked();
  if (_levelText) _levelText->text = isLocked ? "" : std::to_string(levelNo);
  if (levelNo1) levelNo1->setActive(isLocked);
}

void LevelBlockController::OnLevelClicked() {
  // A theme without its play scene has nothing to enter: it behaves like a locked level.
  if (locked() || !screens::themePlayable(Globals::currentTheme)) {
    screens::playLevelLockSound(buttonSoundObject.get());
    // A second tap restarts the shake from the block's place, so shakes never add up.
    if (shake_) {
      engine::Tween::stop(shake_);
      transform().setLocalPosition(restPos_);
    }
    // Taken only after a running shake has been stopped and undone, so it is the unshaken place.
    restPos_ = transform().localPosition();
    shake_ = engine::Tween::shakePosition(&gameObject(), {0.05f, 0, 0}, 1.0f);
    return;
  }
  screens::playButtonSound(buttonSoundObject.get());
  const core::Catalogue* theme = core::Catalogue::current();
  if (!theme) return;
  std::string scene = theme->scenes.play;
  // A theme's intro is shown once, before the first level ever played.
  if (!theme->scenes.intro.empty() && !Prefs::hasKey(keys::showIndicator)) {
    Prefs::setInt(keys::showIndicator, 1);
    scene = theme->scenes.intro;
  }
  Prefs::setString(keys::gameMode, keys::modeCareer);
  Globals::currentLavel = levelNo;
  engine::SceneManager::loadScene(scene);
}
