#include "levelplay/hud/score_ticker.h"

#include <cmath>
#include <string>

#include "core/globals.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/time.h"
#include "engine/tween.h"

void ScoreTicker::show(float v) {
  shown_ = v;
  if (auto* label = getComponent<engine::Label>()) {
    label->text = std::to_string(static_cast<long long>(std::floor(v + 1e-4f)));
  }
}

void ScoreTicker::SetTarget(float money) {
  if (!started_ || money < shown_) {
    started_ = true;
    counting_ = false;
    target_ = money;
    show(money);
    return;
  }
  if (money == target_) return;
  target_ = money;
  from_ = shown_;
  wait_ = counting_ ? 0 : delay;  // a second payment during a count joins it
  t_ = 0;
  counting_ = true;
}

// A bump still running is ended at the chip's rest size first, or the next one would take the
// swollen size for the rest.
void ScoreTicker::Bump() {
  engine::GameObject* chip = bump.get();
  if (!chip) return;
  if (bumpId_) {
    engine::Tween::stop(bumpId_);
    chip->transform().setLocalScale(bumpRest_);
  } else {
    bumpRest_ = chip->transform().localScale();
  }
  bumpId_ =
      engine::Tween::scaleFrom(chip, bumpRest_ * 1.18f, 0.35f, engine::TweenOptions::with(0, engine::Ease::OutBack));
}

void ScoreTicker::update() {
  if (!counting_) return;
  float dt = engine::Time::deltaTime();
  if (wait_ > 0) {
    wait_ -= dt;
    if (wait_ > 0) return;
    Bump();
    auto* src = getComponent<engine::AudioSource>();
    if (tickSfx && Globals::isSoundOn && src && !src->isPlaying()) {
      src->clip = tickSfx;
      src->play();
    }
  }
  t_ += dt;
  float k = countTime > 0 ? engine::ease(engine::Ease::OutCubic, t_ / countTime) : 1;
  show(from_ + (target_ - from_) * k);
  if (t_ >= countTime) {
    counting_ = false;
    show(target_);
  }
}
