/*
 * Each frame starts a routine that looks for a new press; one on the back object plays the sound,
 * widens it and loads backTo 0.15 s later, while the back key loads it at once.
 */
#include "frontend/back_button.h"

#include "engine/input.h"
#include "engine/scene.h"
#include "services/screen_helpers.h"
#include "services/tap_screen.h"

void BackButton::update() {
  startRoutine(tapManager());
  // leaving_ is tested before takeBackKey(), so the key is not asked for while a tap's wait runs.
  if (!backTo.empty() && !leaving_ && screens::takeBackKey()) engine::SceneManager::loadScene(backTo);
}

engine::Routine BackButton::tapManager() {
  engine::Vec3 screen;
  if (leaving_ || !tapscreen::pressBegan(screen)) co_return;
  engine::GameObject* hit = tapscreen::objectAt(screen);
  if (!hit || hit->name() != "BackButton") co_return;
  leaving_ = true;
  playSFX(menuClickSfx);
  makeButtonBigger(hit);
  co_await engine::seconds(0.15f);
  if (!backTo.empty()) engine::SceneManager::loadScene(backTo);
}

void BackButton::makeButtonBigger(engine::GameObject* button) {
  engine::Vec3 s = button->transform().localScale();
  button->transform().setLocalScale({s.x + 0.25f, s.y, s.z});
}

void BackButton::playSFX(const engine::Sound& clip) { tapscreen::playOn(gameObject(), clip); }
