#pragma once
// One level block of a per-theme level map: number or lock, stars, the pulse on the newest
// unlocked level, and the tap that starts the level.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/tween.h"

class LevelBlockController : public engine::Component {
 public:
  int levelNo = 1;
  engine::Ref<engine::GameObject> levelNo1;  // the lock look
  engine::Ref<engine::Label> _levelText;
  int maxUnlockLevel = 1;
  int thisLevelStar = 0;
  int offSet = 5;  // child index of the first of the three stars
  engine::Ref<engine::GameObject> buttonSoundObject;

  void OnLevelClicked();
  void GetMaxUnlockLevel();
  void SetStarValue();
  void AnimateBlock();
  bool locked() const { return levelNo > maxUnlockLevel; }
  bool pulsing() const;  // the newest unlocked level pulses

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LevelBlockController>& t) {
    t.field("levelNo", &LevelBlockController::levelNo, engine::between(1, 1000, "a level"))
        .field("levelNo1", &LevelBlockController::levelNo1)
        .field("_levelText", &LevelBlockController::_levelText)
        .field("offSet", &LevelBlockController::offSet, engine::notNegative("a child index"))
        .method("OnLevelClicked", &LevelBlockController::OnLevelClicked);
  }

 private:
  engine::TweenId pulse_ = 0;
  engine::TweenId shake_ = 0;
  engine::Vec3 restPos_{};
};

namespace frontend {
// "maxUnlockLevel" + theme: read it, or create it with `fallback`; mirrors it in
// Globals::_maxUnlockedLevel and returns it.
int loadMaxUnlockLevel(int fallback);
}  // namespace frontend
