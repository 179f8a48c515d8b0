#pragma once
// The paneer tikka: like the chicken leg, served on an empty plate as the dish 11, 9.

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class PaneerTikkaMover : public CookAndServeMover {
 public:
  void DragToPlate() { FollowToPlate(); }
  void DoHelpingStuff();

  static void reflect(engine::TypeBuilder<PaneerTikkaMover>& t) {
    reflectCommon(t);
    t.method("DoHelpingStuff", &PaneerTikkaMover::DoHelpingStuff);
  }

 protected:
  std::string rawTagOnGrill() const override { return "PaneerTikka"; }
  engine::Vec3 placeOnGrill() const override { return {-0.16f, -0.11f, -0.2f}; }
  engine::Vec3 placeAfterMissedDiscard() const override { return {-0.2f, -0.11f, -0.2f}; }
  float cookedScale() const override { return 1.0f; }
  std::vector<int> plateIds() const override { return {11, 9}; }
  void onPlacedOnGrill() override { DoHelpingStuff(); }
  void serveOnto(PlateController& plate) override;
};
