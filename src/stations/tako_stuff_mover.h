#pragma once
// The taco filling: cooks on a grill on its own (no spice) and is served only onto a plate
// holding a lone taco shell, where it merges into the shell.

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class TakoStuffMover : public CookAndServeMover {
 public:
  void DoTutorialStuff();

  static void reflect(engine::TypeBuilder<TakoStuffMover>& t) {
    reflectCommon(t);
    t.method("DoTutorialStuff", &TakoStuffMover::DoTutorialStuff);
  }

 protected:
  engine::Vec3 placeOnGrill() const override { return {-0.135f, -0.255f, -0.2f}; }
  engine::Vec3 placeAfterMissedDiscard() const override { return {-0.2f, -0.3f, -0.2f}; }
  bool claimsGrill() const override { return false; }
  bool cooksWithoutSpice() const override { return true; }
  float cookedScale() const override { return 0.7f; }
  float burntScale() const override { return 0.8f; }
  bool plateAccepts(const PlateController& plate) const override;
  void onPlacedOnGrill() override;
  void serveOnto(PlateController& plate) override;
};
