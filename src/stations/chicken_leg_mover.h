#pragma once
// The chicken leg: waits raw on its grill until spiced, then cooks and is served alone on an
// empty plate as the dish 10, 9.

#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class ChickenLegMover : public CookAndServeMover {
 public:
  static void reflect(engine::TypeBuilder<ChickenLegMover>& t) { reflectCommon(t); }

 protected:
  bool scalesOnCreation() const override { return true; }
  std::string rawTagOnGrill() const override { return "ChickenLeg"; }
  engine::Vec3 placeOnGrill() const override { return {-0.16f, -0.11f, -0.2f}; }
  engine::Vec3 placeAfterMissedDiscard() const override { return {-0.2f, -0.11f, -0.2f}; }
  bool clearsGrillBurn() const override { return true; }
  float cookedScale() const override { return 0.8f; }
  std::vector<int> plateIds() const override { return {10, 9}; }
};
