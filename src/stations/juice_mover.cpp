#include "stations/juice_mover.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"
#include "stations/timed_machine.h"

JuiceMover::JuiceMover() {
  carryOffset = {-0.8f, 0.8f, -1.1f};
  isDragging = false;
}

std::string JuiceMover::juicerTag() const {
  if (isAppleJuice) return "appleJuiceMaker";
  if (isPomgranadeJuice) return "pomgrnateJuiceMaker";
  return "orangeJuiceMaker";
}

TimedMachine* JuiceMover::juicer() const {
  return processorMachine ? processorMachine->getComponent<TimedMachine>() : nullptr;
}

void JuiceMover::awake() {
  helpingHand = engine::findObject("HelpHand");
  processorMachine = engine::findWithTag(juicerTag());
  if (processorMachine) transform().setParent(&processorMachine->transform(), true);
  initScale = transform().localScale();
}

void JuiceMover::start() {
  // Its resting place is the full glass's, known only once it is made.
  if (beforeProcess) stations::setSprite(&gameObject(), beforeProcess);
  readyToServe = false;
}

void JuiceMover::update() {
  if (!isProcessed) {
    // Only the fruit's first carry, from the basket: once in the juicer a press elsewhere must
    // neither pull it out nor count as a thing in hand.
    const stations::CarryStyle fruit{{-0.8f, 0.8f, -0.5f}, &initScale, 1.5f};
    if (stations::carryStep(gameObject(), isDragging, fruit, !isProcessing, !isProcessing) ==
        stations::CarryStep::LetGo) {
      CheckForCorrectPlacementOnProcessor();
    }
    return;
  }
  DirectDeliveryItem::update();
}

void JuiceMover::CheckForCorrectPlacementOnProcessor() {
  isProcessing = false;
  TimedMachine* m = juicer();
  if (m && m->isEmpty && stations::distance(processorMachine.get(), &gameObject()) < minDeliveryDistance) {
    startRoutine(processThis());
    return;
  }
  // Dropped away from its free juicer: the fruit is gone, and counts no more.
  if (m && !m->isEmpty)
    stations::refuseInReach(processorMachine.get(), gameObject(), minDeliveryDistance, "GameScene.InUse");
  stations::addWaste(-1);
  engine::destroy(&gameObject());
}

engine::Routine JuiceMover::processThis() {
  TimedMachine* m = juicer();
  if (!m) co_return;
  isProcessing = true;
  if (helpingHand) stations::setHandVisible(false);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  // The juicer keeps the time (its light, its stream, its pulse); the fruit stays where it went
  // in until it comes out as juice.
  m->Take(gameObject(), false);
  while (!isProcessed) {
    if (helpingHand) stations::setHandVisible(false);
    co_await engine::nextFrame();
  }
}

void JuiceMover::OnProcessCompleted() {
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
  if (afterProcess) stations::setSprite(&gameObject(), afterProcess);
  transform().setLocalScale({1.3f, 1.3f, 1.3f});
  transform().setLocalPosition(finalPosition);
  initPos = transform().position();
  gameObject().setTag("sideRequest");
  isProcessed = true;
  isProcessing = false;
  if (helpingHand) stations::machineStep();
}

void JuiceMover::ResetThis() {
  transform().setLocalPosition(finalPosition);
  gameObject().setTag("sideRequest");
}
