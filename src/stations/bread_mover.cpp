/*
 * Takes a slice of bread through two carries: raw into the toaster, then as toast onto an empty
 * plate. update drives the first carry and, once isProcessed is set, watches for the press that
 * starts the second. In between, processThis hands the slice to the toaster and polls it until it
 * switches off, then OnProcessCompleted raises the lever and the toast. The toaster stays occupied
 * until the toast lands on a plate, so toast that is refused can return to its slot. initPos,
 * measured from the toaster, is where it returns.
 */
#include "stations/bread_mover.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "levelplay/plate_controller.h"
#include "stations/bread_controller.h"
#include "stations/carry.h"
#include "stations/coffee_maker_controller.h"
#include "stations/station_pattern.h"

using engine::GameObject;

void BreadMover::awake() {
  processorMachine = engine::findWithTag("ToastMachine");
  // The slice becomes the toaster's child, so its local position is relative to the machine;
  // initPos depends on this.
  if (processorMachine) transform().setParent(&processorMachine->transform(), true);
  helpingHand = engine::findObject("HelpHand");
  serverPlate = engine::findWithTag("serverPlate");
}

// Null when the scene has no toaster or the machine has no controller, so callers test it each
// time.
CoffeeMakerController* BreadMover::toaster() const {
  return processorMachine ? processorMachine->getComponent<CoffeeMakerController>() : nullptr;
}

namespace {
const stations::CarryStyle kRawCarry{{-0.8f, 0.8f, -0.5f}};
}

void BreadMover::update() {
  // A slice dropped outside the toaster is marked for destruction and must not start another carry
  // before it goes.
  if (gameObject().destroyRequested()) return;
  // The raw slice into the toaster; the toast to the plate is the second carry.
  if (stations::carryStep(gameObject(), isDragging, kRawCarry, !isProcessing && !isProcessed, !isProcessing) ==
      stations::CarryStep::LetGo) {
    CheckForCorrectPlacementOnProcessor();
    return;
  }
  // carried_ keeps a toast already under the finger from being picked up twice, and the hand must
  // be free of other items.
  if (isProcessed && !carried_ && !stations::itemInHand()) ManageSecondDrag();
}

// Decides where a raw slice ends up when let go: an empty toaster in reach starts toasting,
// anything else destroys it. The in-use message appears only when an occupied toaster was in
// reach.
void BreadMover::CheckForCorrectPlacementOnProcessor() {
  isProcessing = isProcessed = false;
  CoffeeMakerController* t = toaster();
  // Strictly closer than the reach, into a toaster that holds nothing.
  if (t && t->isEmpty && stations::distance(processorMachine.get(), &gameObject()) < minDeliveryDistance) {
    startRoutine(processThis());
    return;
  }
  if (t && !t->isEmpty)
    stations::refuseInReach(processorMachine.get(), gameObject(), minDeliveryDistance, "GameScene.InUse");
  engine::destroy(&gameObject());
  stations::addWaste(-1);
}

engine::Routine BreadMover::processThis() {
  CoffeeMakerController* t = toaster();
  if (!t) co_return;
  // Stock is charged here and not when the slice is taken, so one dropped on the way costs none. A
  // slice whose source is unset or gone charges nothing.
  if (BreadController* src = _source.get()) src->useOne();
  // The toaster times the toasting (its processTimer), holds the slice in its slot (holdAt),
  // plays its sound and shows its glow and light.
  t->Take(gameObject());
  // Stays off through toasting and a refused delivery; it is turned on again when the toast
  // reaches a plate.
  stations::setCollider(processorMachine.get(), false);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  // Read after Take, which puts the slice in its slot; read earlier, it would record where the
  // finger let go.
  initPos = transform().localPosition();
  startRoutine(ToasterHandelMover(1));
  if (helpingHand) stations::setHandVisible(false);
  // Nothing here clears this when toasting ends, so finished toast has both flags set and the raw
  // carry in update stays barred.
  isProcessing = true;
  showToasting(true);
  co_await engine::nextFrame();
  // The toaster is looked up again each frame because it may disappear during the wait. The loop
  // ends when it is gone or switched off, and both cases finish the toast.
  while (CoffeeMakerController* now = toaster()) {
    if (!now->isOn) break;
    co_await engine::nextFrame();
  }
  OnProcessCompleted();
}

void BreadMover::showToasting(bool on) {
  GameObject* m = processorMachine.get();
  auto* pulse = m ? m->getComponent<engine::TweenScale>() : nullptr;
  if (!pulse) return;
  if (on) {
    pulse->resetToBeginning();
    pulse->play();
  } else {
    // Stopped first, then reset, so the machine is not left at a size from the middle of its
    // pulse.
    pulse->setEnabled(false);
    pulse->resetToBeginning();
  }
}

void BreadMover::OnProcessCompleted() {
  showToasting(false);
  // ManageSecondDrag tests presses against this tag, so the toast cannot be picked up before this
  // point.
  gameObject().setTag("ingredient");
  isProcessed = true;
  if (CoffeeMakerController* t = toaster()) stations::playOn(&t->gameObject(), popSound);
  startRoutine(ToasterHandelMover(2));
  startRoutine(ScaleBread());
  stations::machineStep();
}

// A direc of 1 lowers the lever; any other value raises it. A machine without children has no
// lever and is skipped.
engine::Routine BreadMover::ToasterHandelMover(int direc) {
  GameObject* m = processorMachine.get();
  GameObject* lever = m && m->childCount() > 0 ? m->child(0) : nullptr;
  if (!lever) co_return;
  // Down in four steps to -0.4; up from -0.5 in five steps to 0.
  float y = direc == 1 ? 0 : -0.5f;
  const float end = direc == 1 ? -0.4f : 0;
  const float step = direc == 1 ? -0.1f : 0.1f;
  while (true) {
    lever->transform().setLocalPosition({0, y, 0});
    // The tolerance absorbs the error of adding 0.1 repeatedly as floats; an exact comparison
    // could let the lever run one step too far. Going down it stops at 0, -0.1, -0.2, -0.3 and
    // -0.4, with four waits of 0.07 seconds.
    if ((direc == 1 && y <= end + 1e-4f) || (direc != 1 && y >= end - 1e-4f)) break;
    co_await engine::seconds(0.07);
    y += step;
  }
}

void BreadMover::drawInSlot(bool inSlot) {
  auto* r = getComponent<engine::SpriteRenderer>();
  auto* body = processorMachine ? processorMachine->getComponent<engine::SpriteRenderer>() : nullptr;
  if (!r || !body) return;
  // Just beneath the toaster, so that its foot hides in the slot; among the items once out.
  r->sortingLayer = inSlot ? body->sortingLayer : "Item";
  r->sortingOrder = inSlot ? body->sortingOrder - 1 : 0;
}

engine::Routine BreadMover::ScaleBread() {
  if (afterSprite) stations::setSprite(&gameObject(), afterSprite);
  drawInSlot(true);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
  transform().setLocalPosition(initPos);
  transform().setLocalScale({1, 0, 1});
  for (float y : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
    co_await engine::seconds(0.1);
    // A press may have taken the toast out while it was rising.
    if (carried_ || gameObject().compareTag("deliveryQueueItem")) co_return;
    transform().setLocalScale({1, y, 1});
  }
}

void BreadMover::ManageSecondDrag() {
  if (!stations::pressTest(gameObject(), "ingredient")) return;
  stations::setItemInHand(true);
  target = serverPlate;
  // Off for the carry; a refused delivery turns it on again so that the toast can be pressed anew.
  stations::setCollider(&gameObject(), false);
  if (afterComplete) stations::setSprite(&gameObject(), afterComplete);
  drawInSlot(false);
  // The press may come while the toast is still rising, so a partly stretched height is set to
  // full here.
  transform().setLocalScale({1, 1, 1});
  startRoutine(followInputTimeIndependent());
}

// Chooses the plate during the carry: the one under the pointer if there is one, else the first
// found by tag. With no plate found, the earlier target stays.
void BreadMover::SecondDragTarget() {
  if (GameObject* first = engine::findWithTag("serverPlate")) {
    serverPlate = first;
    target = first;
  }
  GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("serverPlate")) {
    serverPlate = hit;
    target = hit;
  }
}

engine::Routine BreadMover::followInputTimeIndependent() {
  carried_ = true;
  co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { SecondDragTarget(); });
  carried_ = false;
  // Without an empty plate in reach the toast goes back to the toaster, which has not been
  // released yet and so still keeps its slot.
  if (PlateController* plate = stations::emptyPlateInReach(target.get(), gameObject(), minDeliveryDistance)) {
    if (CoffeeMakerController* t = toaster()) {
      stations::setCollider(&t->gameObject(), true);
      t->Release();
    }
    plate->AddItem(gameObject(), {factoryID}, onPlate);
    stations::machineStep();
    co_return;
  }
  // Back into the toaster, still toasted.
  stations::refuseOnFullPlate(target.get(), gameObject(), minDeliveryDistance);
  // Changed only after the refusal above, which still needs the plate as its target.
  target = processorMachine;
  if (processorMachine) transform().setParent(&processorMachine->transform(), true);
  // Set after the slice is the toaster's child again, because initPos is a local position there.
  transform().setLocalPosition(initPos);
  if (afterSprite) stations::setSprite(&gameObject(), afterSprite);
  drawInSlot(true);
  stations::setCollider(&gameObject(), true);
}
