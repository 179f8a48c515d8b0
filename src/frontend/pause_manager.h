#pragma once
// The older play scene's pause: P or the back key toggles it, R restarts the level, and the tap
// objects "PauseBtn", "Btn-Resume", "Btn-Menu", "Btn-Restart", "End-Menu" and "End-Next" act as
// their names say. While paused, time stands still and every sound is silent.

#include "engine/object.h"
#include "engine/reflect.h"

class PauseManager : public engine::Component {
 public:
  enum class Page { PLAY = 0, PAUSE = 1 };

  static bool soundEnabled;
  static bool isPaused;
  float savedTimeScale = 1;
  engine::Ref<engine::GameObject> pausePlane;
  Page currentPage = Page::PLAY;

  void PauseGame();
  void UnPauseGame();
  void touchManager();
  void toggle();

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void reflect(engine::TypeBuilder<PauseManager>& t) {
    t.field("pausePlane", &PauseManager::pausePlane)
        .method("PauseGame", &PauseManager::PauseGame)
        .method("UnPauseGame", &PauseManager::UnPauseGame);
  }
};
