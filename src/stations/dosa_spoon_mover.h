#pragma once
// The dosa batter spoon (tag "DosaSpoon"): picked up from its bowl and swept over the pans, it
// lays a dosa on every empty pan it passes, at once, without waiting for a release. Let go, it
// goes back to its bowl. It has no stock.

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class DosaSpoonMover : public engine::Component {
 public:
  engine::Vec3 initPos;  // its resting place on the bowl
  engine::Sound _sound;  // on pick-up
  bool isDraging = false;
  engine::Ref<engine::GameObject> target;  // the last pan it passed over

  void ManageClicke();
  void CreateHere();
  void CheckForCollision();
  void ResetPosition();
  void PlaySound();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<DosaSpoonMover>& t) {
    t.field("_sound", &DosaSpoonMover::_sound).method("ResetPosition", &DosaSpoonMover::ResetPosition);
  }
};
