#pragma once
// Shows the app-open advert when the app returns to the foreground (placed on scenes that want
// it; the main menu does the same on its own).

#include "engine/object.h"
#include "engine/reflect.h"

class Openscript : public engine::Component {
 public:
  void onApplicationPause(bool paused) override;
  static void reflect(engine::TypeBuilder<Openscript>&) {}
};
