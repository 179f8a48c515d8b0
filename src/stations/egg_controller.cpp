/*
 * Carries an egg to a frying pan, fries it there and then leaves it to the direct-delivery carry.
 * While canGetDraged holds, update runs the first carry, and its release is judged once: either
 * ProcessThis starts or the egg is destroyed. The pan's isEmpty is the shared state: frying clears
 * it and a correct serve sets it again, so an egg sent back by a customer still holds its pan.
 */
#include "stations/egg_controller.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/time.h"
#include "stations/carry.h"
#include "stations/fry_pan_controller.h"
#include "stations/station_pattern.h"

namespace {

FryPanController* panOf(const engine::Ref<engine::GameObject>& g) {
  return g ? g->getComponent<FryPanController>() : nullptr;
}

}  // namespace

void EggController::awake() {
  for (engine::GameObject* g : engine::findAllWithTag("frypan")) {
    targetList.emplace_back(g);
    FryPanController* pan = panOf(targetList.back());
    // The first empty pan found is the default aim, so an egg that never passes over a pan still
    // has one to be measured against at release.
    if (!target && pan && pan->isEmpty) target = g;
  }
  fryPan = target;
  // No free pan: nowhere to fry it.
  if (!target) engine::destroy(&gameObject(), 0.1f);
}

void EggController::update() {
  if (gameObject().destroyRequested()) return;
  if (canGetDraged) {
    // Out of its box under the finger from the start, to a free pan.
    const stations::CarryStyle egg{.offset = {0, 0, -0.5f}, .setsHand = false, .clearsHand = false};
    if (stations::carryStep(gameObject(), carried_, egg, true, true, [this] { UpdateTarget(); }) ==
        stations::CarryStep::LetGo) {
      stations::setItemInHand(false);
      canGetDraged = false;
      CkeckCorrectPlacement();
    }
    return;
  }
  if (isProcessed && stations::buttonHeld()) FollowAfterProcessed();
}

void EggController::UpdateTarget() {
  stations::setCollider(&gameObject(), false);
  engine::GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("frypan")) {
    // A busy pan leaves the aim unchanged: the last free pan the pointer crossed stays chosen, and
    // the distance test at release decides whether the egg is near enough to it.
    if (FryPanController* pan = hit->getComponent<FryPanController>(); pan && pan->isEmpty) target = hit;
    fryPan = target;
  }
}

// Let go over a pan that is frying one already: the pan says so.
void EggController::refuseBusyPan() {
  engine::GameObject* hit = stations::pointerHit();
  FryPanController* pan = hit && hit->compareTag("frypan") ? hit->getComponent<FryPanController>() : nullptr;
  if (pan && !pan->isEmpty) stations::refuse(hit, "GameScene.InUse");
}

void EggController::CkeckCorrectPlacement() {
  FryPanController* pan = panOf(fryPan);
  // Checked again at release, because another egg may have taken the pan since this one aimed at
  // it.
  if (!pan || !pan->isEmpty) {
    refuseBusyPan();
    engine::destroy(&gameObject());
    return;
  }
  // Strictly closer than a unit.
  if (stations::distance(target.get(), &gameObject()) < minimumDistance) {
    startRoutine(ProcessThis());
  } else {
    refuseBusyPan();
    engine::destroy(&gameObject(), 0.1f);
  }
}

engine::Routine EggController::ProcessThis() {
  FryPanController* pan = panOf(fryPan);
  if (!pan) co_return;
  // Claimed before the first wait, so no frame of the frying passes with the pan marked free.
  pan->isEmpty = false;
  const float cookTime = pan->cookTime();
  if (OmlateSprite) stations::setSprite(&gameObject(), OmlateSprite);
  stations::setUniformScale(&gameObject(), 0.25f);
  transform().setParent(&pan->transform(), true);
  transform().setPosition(pan->transform().position() + engine::Vec3{-0.15f, -0.13f, -0.1f});
  stations::playOn(&gameObject(), crackSfx);
  pan->SetSmokeOn();
  pan->cookProgress = 0;
  float t = 0;
  while (t < 1) {
    isProcessing = true;
    co_await engine::nextFrame();
    // t is the share of cookTime passed: at 3 s, a 0.05 s frame adds about 0.017, so frying takes
    // about 60 frames. The last step can pass 1, hence the cap on the progress shown.
    t += engine::Time::deltaTime() / cookTime;
    if (FryPanController* now = panOf(fryPan)) now->cookProgress = std::min(t, 1.0f);
  }
  prevPos = transform().position();
  initPos = prevPos;
  isProcessing = false;
  if (FryPanController* now = panOf(fryPan)) {
    now->SetSmokeOff();
    now->cookProgress = -1;
  }
  isProcessed = true;
  target = nullptr;
  stations::setCollider(&gameObject(), true);
  gameObject().setTag(restTag);
}

void EggController::ResetThis() {
  transform().setPosition(prevPos);
  gameObject().setTag(restTag);
}

void EggController::OnCorrectlyServed() {
  if (FryPanController* pan = panOf(fryPan)) pan->isEmpty = true;
  engine::destroy(&gameObject(), 0.05f);
}
