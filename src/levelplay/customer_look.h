#pragma once
// How a customer shows what it feels, on top of what the customer does: the figure walks in low
// behind the counter and rises at its seat; the patience bar runs from green through yellow to
// red and pulses, with the bubble, in its last sixth; a served slot shows a tick; an anger mark
// shows while the customer is very impatient. Leaving unserved it shakes and grumbles; leaving
// served it cheers and its coins fly to the score. Reads the customer, changes nothing it decides.

#include <string>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class CustomerController;

class CustomerLook : public engine::Component {
 public:
  engine::Ref<engine::GameObject> body;   // the figure (the customer's face renderer)
  engine::Ref<engine::GameObject> anger;  // the anger mark, a child of the figure
  engine::Sprite happyFace;               // shown while a served customer walks out
  engine::Sound angrySfx;                 // an unserved customer's grumble
  engine::Vec3 walkOffset{0, -0.9f, 0};   // the figure while walking, from its place at the seat
  float riseTime = 0.3f;
  engine::Prefab coin;                                        // one flying coin
  std::string coinTarget = "LevelHUD/ScorePanel/Coins/Icon";  // the UI object the coins fly to
  int maxCoins = 6;

  // The bar's colour for the share of patience left: green, yellow at a half, red at a sixth.
  static engine::Color PatienceColor(float left);

  void start() override;
  void lateUpdate() override;

  static void reflect(engine::TypeBuilder<CustomerLook>& t) {
    t.field("body", &CustomerLook::body)
        .field("anger", &CustomerLook::anger)
        .field("happyFace", &CustomerLook::happyFace)
        .field("angrySfx", &CustomerLook::angrySfx)
        .field("walkOffset", &CustomerLook::walkOffset)
        .field("riseTime", &CustomerLook::riseTime)
        .field("coin", &CustomerLook::coin)
        .field("coinTarget", &CustomerLook::coinTarget)
        .field("maxCoins", &CustomerLook::maxCoins);
  }

 private:
  enum class Phase { Walking, Seated, Leaving };
  void Leave(CustomerController& c);
  void MarkAnimated(CustomerController& c);
  void ShowPatience(CustomerController& c);
  void ShowServed(CustomerController& c);
  void SendCoins(int money);
  Phase phase_ = Phase::Walking;
  engine::Vec3 seatedAt_;  // the figure's local place at the seat, as the template sets it
  engine::Vec3 frameScale_{1, 1, 1};
  double leftAt_ = 0;
  bool sunk_ = false, unhappy_ = false, paid_ = false;
};
