#pragma once
// The hint bubble (first child of "BuyAlert"): points at an object with a short message and
// stays until the next tap.

#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class BuyAlertController : public engine::Component {
 public:
  engine::Ref<engine::Label> massege;
  bool isActive = false;

  // Shows the bubble over `_spurce` (a world object) with `text`.
  void SetPosition(engine::GameObject* _spurce, std::string text);
  void SetMassege(std::string text);
  void DesableThis();

  // The bubble of the running scene ("BuyAlert"'s first child), or null.
  static BuyAlertController* find();

  void onEnable() override;
  void update() override;

  static void reflect(engine::TypeBuilder<BuyAlertController>& t) {
    t.field("massege", &BuyAlertController::massege)
        .field("isActive", &BuyAlertController::isActive)
        .method("DesableThis", &BuyAlertController::DesableThis);
  }

 private:
  // How far the bubble art reaches left of its anchor, in UI units.
  static constexpr float kLeftReach = 0.4f;
  void Mirror(bool on);
  bool mirrored_ = false;
  bool enabledOnce_ = false;
};
