#pragma once
// A candy carried from the candy station: dropped on a customer within reach it refills that
// customer's patience; dropped anywhere else it is lost (and not counted as used).

#include "engine/object.h"
#include "engine/reflect.h"

class CandyMover : public engine::Component {
 public:
  bool canGetDragged = true;

  void update() override;

  static void reflect(engine::TypeBuilder<CandyMover>& t) { t.field("canGetDragged", &CandyMover::canGetDragged); }
};
