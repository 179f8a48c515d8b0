#pragma once
// The older menu screens answer taps on named scene objects, found by a ray from the main camera
// rather than through UI buttons. A screen derives from TapScreen, which starts its tap routine
// every frame while taps are accepted and gives it the object under a finished tap, the press
// animation and the one-clip sound player they all share.

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

namespace tapscreen {
// The older screens' scenes; they load only each other (their play scene leaves for the main
// menu).
inline constexpr const char* kMenuScene = "ClassicMenu";
inline constexpr const char* kCareerScene = "ClassicCareer";
inline constexpr const char* kPlayScene = "ClassicKitchen";
inline constexpr const char* kShopScene = "ClassicShop";
inline constexpr const char* kCoinsScene = "ClassicCoins";

// Where a tap ended this frame: the first touch that has just lifted, else the mouse button
// released this frame.
bool tapEnded(engine::Vec3& screen);
// Where a press began this frame: the first touch that has just begun, else the mouse button
// pressed this frame.
bool pressBegan(engine::Vec3& screen);
// The nearest object under a screen point, through the main camera; null when none.
engine::GameObject* objectAt(engine::Vec3 screen);
// Sets `clip` on the audio source of `owner` and plays it, while sound is on and that source is
// idle.
void playOn(engine::GameObject& owner, const engine::Sound& clip);
}  // namespace tapscreen

class TapScreen : public engine::Component {
 public:
  bool canTap = true;
  float buttonAnimationSpeed = 9;

  // The press animation: the button grows to 1.1 times its scale and back on x and y, taps held
  // off meanwhile.
  engine::Routine animateButton(engine::GameObject* button);
  void playSfx(const engine::Sound& clip) { tapscreen::playOn(gameObject(), clip); }
  // The older screens' back tap: `clip`, the press animation, and a second later the older menu.
  engine::Routine backToMenu(engine::GameObject* button, const engine::Sound& clip);

  void update() override;

 protected:
  template <class T>
  static void reflectTaps(engine::TypeBuilder<T>& t) {
    t.field("canTap", &TapScreen::canTap).field("buttonAnimationSpeed", &TapScreen::buttonAnimationSpeed);
  }
  // One tap routine, started every frame while taps are accepted; `hit` is the tapped object.
  virtual engine::Routine onTap(engine::GameObject* hit) = 0;

 private:
  engine::Routine tapManager();
};
