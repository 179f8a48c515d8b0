#pragma once
// The score panel's coin count. It follows the level's money a moment late, while a served
// customer's coins fly in, then counts up to it in whole coins with a bump of its chip and a
// clink, so a payment is seen arriving. A drop (a candy bought) shows at once.

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/tween.h"

class ScoreTicker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bump;  // the chip that swells as the count goes up
  float delay = 0.6f;                    // the coins' flight from the customer
  float countTime = 0.5f;
  engine::Sound tickSfx;

  // The level's money now; the label catches up by itself.
  void SetTarget(float money);
  float shown() const { return shown_; }

  void update() override;

  static void reflect(engine::TypeBuilder<ScoreTicker>& t) {
    t.field("bump", &ScoreTicker::bump)
        .field("delay", &ScoreTicker::delay)
        .field("countTime", &ScoreTicker::countTime)
        .field("tickSfx", &ScoreTicker::tickSfx);
  }

 private:
  void show(float v);
  void Bump();
  engine::TweenId bumpId_ = 0;
  engine::Vec3 bumpRest_{1, 1, 1};
  bool started_ = false;
  float target_ = 0, from_ = 0, shown_ = 0;
  float wait_ = 0, t_ = 0;
  bool counting_ = false;
};
