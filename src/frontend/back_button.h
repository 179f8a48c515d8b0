#pragma once
// The older screens' back control: a tap on the object named "BackButton", or the back key, goes
// to the scene `backTo`.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class BackButton : public engine::Component {
 public:
  std::string backTo;
  engine::Sound menuClickSfx;

  engine::Routine tapManager();
  void makeButtonBigger(engine::GameObject* button);
  void playSFX(const engine::Sound& clip);

  void update() override;

  static void reflect(engine::TypeBuilder<BackButton>& t) {
    t.field("backTo", &BackButton::backTo).field("menuClickSfx", &BackButton::menuClickSfx);
  }

 private:
  bool leaving_ = false;  // one tap is enough; later ones while the wait runs are not new loads
};
