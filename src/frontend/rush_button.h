#pragma once
// The rush's button on a theme's level map: shown once the theme's last level is won, with the
// best shift so far; a tap starts the theme's rush.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class RushButton : public engine::Component {
 public:
  engine::Ref<engine::Label> title;  // "Rush"
  engine::Ref<engine::Label> best;   // the best shift's coins, empty before the first

  // The rush of the theme being browsed opens once its last level is won.
  static bool rushOpen(int theme);
  void OnRushClicked();

  void start() override;

  static void reflect(engine::TypeBuilder<RushButton>& t) {
    t.field("title", &RushButton::title)
        .field("best", &RushButton::best)
        .method("OnRushClicked", &RushButton::OnRushClicked);
  }
};
