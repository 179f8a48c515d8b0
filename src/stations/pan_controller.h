#pragma once
// A row of three cooking places that grows with the level: one place in tutorials and below
// level 6, two up to level 15, three from level 16.

#include "engine/object.h"
#include "engine/reflect.h"

class PanController : public engine::Component {
 public:
  // How many of the three places a level gets.
  static int placesFor(int level, bool tutorial);

  void start() override;

  static void reflect(engine::TypeBuilder<PanController>&) {}
};
