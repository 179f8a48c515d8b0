#pragma once
// An attention shake for a button: after 1 s, then every 3 s, for as long as it is shown.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/tween.h"

class ButtonAnimator : public engine::Component {
 public:
  void AnimateThis();
  void RepeatAnim();

  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<ButtonAnimator>& t) {
    t.method("AnimateThis", &ButtonAnimator::AnimateThis).method("RepeatAnim", &ButtonAnimator::RepeatAnim);
  }

 private:
  void Shake(float delay);
  engine::TweenId tween_ = 0;
  engine::Vec3 restScale_{1, 1, 1};
  bool haveRest_ = false;
};
