/*
 * Turns touch or mouse input into a tapped scene object and hands it to the derived screen. While
 * canTap is set, update starts tapManager each frame; it ends at once unless a tap finished over
 * an object, and otherwise waits on onTap. animateButton clears canTap while it runs, so update
 * starts no new tap routine until the button is back at its size.
 */
#include "services/tap_screen.h"

#include "core/globals.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace tapscreen {

namespace {
bool firstTouch(engine::TouchPhase phase, engine::Vec3& screen) {
  if (engine::Input::touchCount() < 1) return false;
  engine::Touch t = engine::Input::getTouch(0);
  // Only touch 0 counts. On false, screen is left unwritten and the callers fall back to the
  // mouse.
  if (t.phase != phase) return false;
  screen = {t.position.x, t.position.y, 0};
  return true;
}
}  // namespace

bool tapEnded(engine::Vec3& screen) {
  if (firstTouch(engine::TouchPhase::Ended, screen)) return true;
  if (!engine::Input::getMouseButtonUp(0)) return false;
  screen = engine::Input::mousePosition();
  return true;
}

bool pressBegan(engine::Vec3& screen) {
  if (firstTouch(engine::TouchPhase::Began, screen)) return true;
  if (!engine::Input::getMouseButtonDown(0)) return false;
  screen = engine::Input::mousePosition();
  return true;
}

engine::GameObject* objectAt(engine::Vec3 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(cam->screenPointToRay(screen), hit, cam)) return nullptr;
  return hit.gameObject();
}

void playOn(engine::GameObject& owner, const engine::Sound& clip) {
  auto* src = owner.getComponent<engine::AudioSource>();
  // A clip asked for while the source is busy is dropped, not queued.
  if (!src || !clip || !Globals::isSoundOn || src->isPlaying()) return;
  src->clip = clip;
  src->play();
}

}  // namespace tapscreen

void TapScreen::update() {
  if (canTap) startRoutine(tapManager());
}

engine::Routine TapScreen::tapManager() {
  engine::Vec3 screen;
  if (!tapscreen::tapEnded(screen)) co_return;
  engine::GameObject* hit = tapscreen::objectAt(screen);
  if (!hit) co_return;
  // onTap may last many frames while update goes on starting routines; canTap is what holds back a
  // second tap.
  co_await onTap(hit);
}

engine::Routine TapScreen::backToMenu(engine::GameObject* button, const engine::Sound& clip) {
  playSfx(clip);
  // Started without waiting, so the one-second pause runs alongside the animation.
  startRoutine(animateButton(button));
  co_await engine::seconds(1);
  engine::SceneManager::loadScene(tapscreen::kMenuScene);
}

engine::Routine TapScreen::animateButton(engine::GameObject* button) {
  canTap = false;
  engine::Ref<engine::GameObject> b(button);
  if (!b) {
    canTap = true;
    co_return;
  }
  const engine::Vec3 start = b->transform().localScale();
  const engine::Vec3 target{start.x * 1.1f, start.y * 1.1f, start.z * 1.1f};
  auto smooth = [](float a, float c, float t) {
    // The last step can pass 1: at speed 9, frames of 0.05 seconds give 0.45, 0.9 and 1.35, and
    // the clamp makes the button land exactly on its end scale.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (c - a) * t * t * (3 - 2 * t);
  };
  auto scaleBy = [&](float from, float to, float fromY, float toY, float t) {
    // The button may be destroyed between frames. The loops still run out, so canTap is set again
    // at the end.
    if (!b) return;
    b->transform().setLocalScale({smooth(from, to, t), smooth(fromY, toY, t), start.z});
  };
  for (float t = 0; t <= 1;) {
    t += engine::Time::deltaTime() * buttonAnimationSpeed;
    scaleBy(start.x, target.x, start.y, target.y, t);
    co_await engine::nextFrame();
  }
  for (float r = 0; r < 1;) {
    r += engine::Time::deltaTime() * buttonAnimationSpeed;
    scaleBy(target.x, start.x, target.y, start.y, r);
    co_await engine::nextFrame();
  }
  canTap = true;
}
