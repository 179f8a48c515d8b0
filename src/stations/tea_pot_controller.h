#pragma once
// The tea pot: pressed (tag "teapot", its own name, nothing in hand) it is held tilted under the
// finger, and while it hovers over one of its two cups it pours into it. A cup poured for
// `fullAfter` frames in all (the count carries over from one pour to the next) is ready. Let go
// anywhere, the pot is back at its place, upright. While it is held it is the thing in hand: a
// finger dragging it over a full cup must not pick that cup up as well.

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class TeaCupMover;

class TeaPotController : public engine::Component {
 public:
  engine::Vec3 initPos;
  engine::Ref<engine::GameObject> pourGo;  // the stream, shown while it pours
  engine::Ref<TeaCupMover> cup1, cup2;
  engine::Sound _sound;
  engine::Sound pourSfx;  // the trickle while it pours
  bool isDraging = false;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Vec3 _Pos;
  // The tilt about the viewing axis while it is held: the spout points down at the cup.
  float pourTilt = 60;
  int fullAfter = 300;  // frames of pouring that fill a cup

  void ManageClicke();
  void CreateHere();
  void ResetPosition();
  void CheckForCollision();
  void StartMakingTea1();
  void StartMakingTea2();
  void PlaySound();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<TeaPotController>& t) {
    t.field("pourGo", &TeaPotController::pourGo)
        .field("cup1", &TeaPotController::cup1)
        .field("cup2", &TeaPotController::cup2)
        .field("_sound", &TeaPotController::_sound)
        .field("pourSfx", &TeaPotController::pourSfx)
        .field("pourTilt", &TeaPotController::pourTilt)
        .field("fullAfter", &TeaPotController::fullAfter)
        .method("ResetPosition", &TeaPotController::ResetPosition)
        .method("StartMakingTea1", &TeaPotController::StartMakingTea1)
        .method("StartMakingTea2", &TeaPotController::StartMakingTea2);
  }

 private:
  void pourInto(TeaCupMover* cup);
  bool pouredWhileHeld_ = false;  // a cup became ready during this hold
};
