/*
 * Runs a machine that holds one item at a time. A press in update creates the item and passes it
 * to Take, which claims the machine and starts Work. isEmpty stays false until Release, so a
 * finished item blocks the machine too; isOn tells working from waiting.
 */
#include "stations/timed_machine.h"

#include "engine/scene.h"
#include "engine/time.h"
#include "stations/direct_delivery_item.h"
#include "stations/station_pattern.h"

void TimedMachine::start() {
  if (gfx) gfx->setActive(false);
}

void TimedMachine::update() {
  if (!item) return;
  if (!isEmpty) {
    // A tap on a machine at work, or holding what it made: it says why it makes nothing.
    if (stations::pressTest(gameObject(), pressTag) && !stations::itemInHand())
      stations::refuse(&gameObject(), isOn ? "GameScene.NotDone" : "GameScene.Full");
    return;
  }
  if (!stations::pressTest(gameObject(), pressTag) || stations::itemInHand()) return;
  engine::GameObject* made = engine::instantiate(item, &gameObject());
  if (!namePrefix.empty()) made->setName(stations::uniqueName(namePrefix));
  onMade(*made);
  Take(*made);
}

bool TimedMachine::Take(engine::GameObject& it, bool attach) {
  // On false nothing has changed, so the caller still has the item to deal with.
  if (!isEmpty) return false;
  isEmpty = false;
  current = &it;
  if (attach) {
    it.transform().setParent(&transform(), true);
    it.transform().setLocalPosition(holdAt);
  }
  if (auto* d = it.getComponent<DirectDeliveryItem>()) d->readyToServe = false;
  startRoutine(Work());
  return true;
}

engine::Routine TimedMachine::Work() {
  isOn = true;
  progress_ = 0;
  if (gfx) gfx->setActive(true);
  playSfx();
  onWorking(true);
  while (progress_ < 1) {
    co_await engine::nextFrame();
    // Progress is a share of processTime: at 4 seconds, a frame of 0.02 seconds adds 0.005.
    progress_ += engine::Time::deltaTime() / processTime;
  }
  progress_ = -1;
  isOn = false;
  if (gfx) gfx->setActive(false);
  onWorking(false);
  // If Release cleared current during the work, the run ends with nothing to finish.
  if (engine::GameObject* result = current.get()) {
    if (readySprite) stations::setSprite(result, readySprite);
    // The subclass hook runs before the item is marked ready to serve.
    onDone(*result);
    if (auto* d = result->getComponent<DirectDeliveryItem>()) {
      d->readyToServe = true;
      d->onMachineDone();
    }
  }
}

void TimedMachine::Release() {
  current = nullptr;
  isEmpty = true;
}

void TimedMachine::itemServed(engine::GameObject& it) {
  // Serving some other item must not free a machine that still holds its own.
  if (current.get() == &it) Release();
}

void TimedMachine::playSfx() { stations::playOn(&gameObject(), processSfx); }
