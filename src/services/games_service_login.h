#pragma once
// Signs the player in to the games-services account once per app run (the first instance does;
// later copies destroy themselves) and, with `debugOverlay`, shows the status texts of the
// account calls at the bottom of the screen.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class GamesServiceLogin : public engine::Component {
 public:
  bool debugOverlay = false;
  // Five labels, top to bottom: sign-in, score, unlock, show-locked, increment.
  engine::Ref<engine::GameObject> statusOverlay;

  static engine::Ref<GamesServiceLogin> loginInstance;
  static bool startAuth;
  static bool _debug;
  static bool isConnected;
  static std::string logName;
  static std::string leaderBoardId;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  static void reflect(engine::TypeBuilder<GamesServiceLogin>& t) {
    t.field("debugOverlay", &GamesServiceLogin::debugOverlay).field("statusOverlay", &GamesServiceLogin::statusOverlay);
  }

 private:
  void drawOverlay();
  bool duplicate_ = false;
};
