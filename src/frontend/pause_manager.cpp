/*
 * Pauses and resumes a level from the keyboard, the back key or tapped objects. Pausing stops
 * time, mutes the sound and shows the pause plane; resuming undoes all three. currentPage decides
 * which way toggle goes, while the static isPaused carries the same state for the class as a
 * whole.
 */
#include "frontend/pause_manager.h"

#include <string>

#include "core/level_flags.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "services/tap_screen.h"

bool PauseManager::soundEnabled = true;
bool PauseManager::isPaused = false;

namespace {
void setGlobalVolume(float v) {
  if (engine::Engine* e = engine::Engine::current()) e->audio().setGlobalVolume(v);
}
void reloadScene() { engine::SceneManager::loadScene(engine::SceneManager::activeSceneName()); }
}  // namespace

void PauseManager::awake() {
  // Static members and the time scale outlive a scene, so a level reloaded while paused would
  // otherwise begin frozen.
  soundEnabled = true;
  isPaused = false;
  engine::Time::setTimeScale(1);
  // The volume a restart (R) left at 0 while paused comes back with the new scene.
  setGlobalVolume(1);
  if (pausePlane) pausePlane->setActive(false);
}

void PauseManager::onDestroy() {
  // Leaving the scene while paused must not leave the next one mute.
  if (isPaused) setGlobalVolume(1);
}

void PauseManager::update() {
  touchManager();
  // Once the level has ended (its end panel up) the back key leaves, as End-Menu does.
  bool back = engine::Input::getKeyUp("escape");
  if (back && MainGameControllerStatics::gameIsFinished && currentPage != Page::PAUSE) {
    engine::SceneManager::loadScene(tapscreen::kMenuScene);
    // Returning here keeps the same press from also toggling the pause.
    return;
  }
  // One test for both keys, so P and back in the same frame toggle once, not twice.
  if (engine::Input::getKeyDown("p") || back) toggle();
  if (engine::Input::getKeyDown("r")) reloadScene();
}

void PauseManager::toggle() {
  if (currentPage == Page::PAUSE) {
    UnPauseGame();
  } else if (currentPage == Page::PLAY) {
    PauseGame();
  } else {
    currentPage = Page::PLAY;
  }
}

void PauseManager::PauseGame() {
  isPaused = true;
  // Must be read before time is stopped. A level running at 1.5 then resumes at 1.5, not at 1 or
  // 0.
  savedTimeScale = engine::Time::timeScale();
  engine::Time::setTimeScale(0);
  setGlobalVolume(0);
  if (pausePlane) pausePlane->setActive(true);
  currentPage = Page::PAUSE;
}

void PauseManager::UnPauseGame() {
  isPaused = false;
  engine::Time::setTimeScale(savedTimeScale);
  setGlobalVolume(1);
  if (pausePlane) pausePlane->setActive(false);
  currentPage = Page::PLAY;
}

void PauseManager::touchManager() {
  if (!engine::Input::getMouseButtonUp(0)) return;
  engine::GameObject* hit = tapscreen::objectAt(engine::Input::mousePosition());
  if (!hit) return;
  const std::string& name = hit->name();
  if (name == "PauseBtn") {
    // A finished level can no longer be paused from the button.
    if (!MainGameControllerStatics::gameIsFinished) toggle();
  } else if (name == "Btn-Resume") {
    toggle();
  } else if (name == "Btn-Menu") {
    // Home is the older menu this level was chosen on: the way the player came.
    UnPauseGame();
    engine::SceneManager::loadScene(tapscreen::kMenuScene);
  } else if (name == "Btn-Restart") {
    // Time and volume are put back before the reload is requested.
    UnPauseGame();
    reloadScene();
  } else if (name == "End-Menu") {
    engine::SceneManager::loadScene(tapscreen::kMenuScene);
  } else if (name == "End-Next") {
    reloadScene();
  }
}
