/*
 * Takes one object through the life of a pizza, with flags that update() tests in order. While
 * gotoPlate holds, only the drop of the base is handled; after that a full topping list sets
 * readyToMoveToMachine, a press starts MoveToMachine, and ProcessPizza ends by setting
 * isProcessed, which opens the way to DragToPlate. The later carries run as routines, and carried_
 * holds off new presses meanwhile. _indexToMachine remembers the oven slot, both for going back to
 * it and for freeing it.
 */
#include "stations/pizza_mover.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/plate_controller.h"
#include "stations/carry.h"
#include "stations/pizza_controller.h"
#include "stations/pizza_machine_controller.h"
#include "stations/station_pattern.h"

using engine::GameObject;

void PizzaMover::awake() {
  gotoPlate = true;
  readyToMoveToMachine = isProcessing = isProcessed = false;
  minPlateDistance = 2;
  // Only a starting value: UpdateTarget replaces it with a plate under the pointer. A base that
  // crosses no plate on its way is judged against this one.
  serverPlate = engine::findWithTag("serverPlate");
  pizzaMachine = engine::findWithTag("pizzaMachine");
  helpingHand = engine::findObject("HelpHand");
}

PizzaMachineController* PizzaMover::oven() const {
  return pizzaMachine ? pizzaMachine->getComponent<PizzaMachineController>() : nullptr;
}

// Null without an oven, before a slot was taken (-1), or when the oven has no child of that
// number: index 3 with three children gives null. Callers then skip the placing.
GameObject* PizzaMover::slot() const {
  GameObject* o = pizzaMachine.get();
  return o && _indexToMachine >= 0 && _indexToMachine < o->childCount() ? o->child(_indexToMachine) : nullptr;
}

void PizzaMover::update() {
  if (gameObject().destroyRequested()) return;
  if (gotoPlate) {
    // A refused base still exists for 0.2 s after its drop; this keeps it from being judged again
    // and its waste from being taken back twice.
    if (judged_) return;
    // The bare base from its board to a plate, under the finger from the start.
    const stations::CarryStyle base{.offset = {-0.8f, 0.8f, -0.5f}, .setsHand = false, .clearsHand = false};
    if (stations::carryStep(gameObject(), baseCarried_, base, true, true, [this] { UpdateTarget(); }) ==
        stations::CarryStep::LetGo) {
      judged_ = true;
      CheckForCorrectPlacement();
    }
    return;
  }
  // Three different toppings make the pizza; which ones does not matter.
  if (ingredientIds.size() > 2 && !readyToMoveToMachine && !isProcessing) {
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
    // once.
    for (int i = gameObject().childCount() - 1; i >= 0; --i) engine::destroy(gameObject().child(i));
    // Stops this block from running again next frame, since ingredientIds keeps its entries until
    // baking ends. In the oven isProcessing takes over that role.
    readyToMoveToMachine = true;
    if (!AfterPizzaSprite.empty()) stations::setSprite(&gameObject(), AfterPizzaSprite[0]);
  }
  // A running carry routine owns the pizza, so no press may start a second one.
  if (carried_) return;
  if (readyToMoveToMachine && !isProcessing) ManageClickPlateToMachine();
  if (isProcessed && stations::buttonHeld()) DragToPlate();
}

void PizzaMover::UpdateTarget() {
  GameObject* hit = stations::pointerHit();
  if (hit && hit->compareTag("serverPlate")) {
    // Both references change together: the drop of the base reads serverPlate, the drop of the
    // baked pizza reads target.
    serverPlate = hit;
    target = hit;
  }
}

void PizzaMover::CheckForCorrectPlacement() {
  PlateController* plate = stations::plateOf(serverPlate.get());
  // Strictly closer than the reach, and only on an empty plate.
  if (plate && plate->deliveredProduct.empty() &&
      stations::distance(serverPlate.get(), &gameObject()) < minPlateDistance) {
    if (PizzaController* src = _source.get()) src->useOne();
    // The base holds the plate while it lies there: no other item can go on it, and the plate
    // cannot be carried (it counts no item).
    onPlate.apply(gameObject(), *serverPlate);
    // With the plate's collider off and the pizza's on, the pointer finds the pizza and not the
    // plate beneath it. PlaceToMachine turns the plate's collider on again.
    stations::setCollider(serverPlate.get(), false);
    stations::setCollider(&gameObject(), true);
    plate->deliveredProduct.push_back(productId);
    gotoPlate = false;
    // Toppings and the press test for the oven both look for this tag, so neither works on the
    // base before it is laid.
    gameObject().setTag("pizza");
    DoHelpingStuff();
    return;
  }
  if (plate && !plate->deliveredProduct.empty())
    stations::refuseInReach(serverPlate.get(), gameObject(), minPlateDistance, "GameScene.NeedsEmptyPlate");
  stations::addWaste(-1);
  engine::destroy(&gameObject(), 0.2f);
}

void PizzaMover::ManageClickPlateToMachine() {
  if (!stations::pressTest(gameObject(), "pizza") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  startRoutine(MoveToMachine());
}

engine::Routine PizzaMover::MoveToMachine() {
  carried_ = true;
  stations::setItemInHand(true);
  target = pizzaMachine;
  stations::setCollider(&gameObject(), false);
  co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f});
  carried_ = false;
  PizzaMachineController* o = oven();
  // Chosen after the carry, so it reflects the slots as they stand at the drop. Here -1 covers a
  // missing oven as well as a full one.
  int free = o ? o->GetFreeIndex() : -1;
  // At most the oven's reach.
  if (free >= 0 && stations::distance(pizzaMachine.get(), &gameObject()) <= ovenDistance) {
    PlaceToMachine(free);
    o->UpdateDoorSprite();
  } else {
    if (o && free < 0) stations::refuseInReach(pizzaMachine.get(), gameObject(), ovenDistance, "GameScene.Full");
    ResetToPlate();
  }
  target = serverPlate;
  stations::setItemInHand(false);
}

void PizzaMover::PlaceToMachine(int _freeIndex) {
  PizzaMachineController* o = oven();
  if (!o || _freeIndex < 0 || _freeIndex >= static_cast<int>(o->emptyPos.size())) return;
  o->emptyPos[static_cast<size_t>(_freeIndex)] = false;
  o->playSfx(ovenSound);
  // Must be set before slot() is called, which reads it.
  _indexToMachine = _freeIndex;
  if (GameObject* s = slot()) inSlot.apply(gameObject(), *s);
  stations::setCollider(&gameObject(), true);
  stations::setCollider(serverPlate.get(), true);
  // The plate is free again as soon as the pizza is in the oven.
  if (PlateController* plate = stations::plateOf(serverPlate.get())) plate->deliveredProduct.clear();
  readyToMoveToMachine = false;
  isProcessing = true;
  if (helpingHand) stations::setHandVisible(false);
  startRoutine(ProcessPizza());
}

// `t` is the share of baking done. With processTime 5, a frame of 0.05 s adds 0.01, so baking
// takes about 100 such frames.
engine::Routine PizzaMover::ProcessPizza() {
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime() / processTime;
  }
  AfterProcessComplete();
}

void PizzaMover::AfterProcessComplete() {
  ingredientIds.clear();
  isProcessed = true;
  // The new tag ends the topping stage and lets the press test in DragToPlate succeed.
  gameObject().setTag("ingredient");
  if (AfterPizzaSprite.size() > 1) stations::setSprite(&gameObject(), AfterPizzaSprite[1]);
  if (PizzaMachineController* o = oven()) {
    o->UpdateDoorSprite();
    o->playSfx(bakedSound ? bakedSound : ovenSound);
  }
  DoHelpingStuff();
}

void PizzaMover::DragToPlate() {
  // One thing in hand at a time: a press while something else is carried takes nothing.
  if (!stations::pressTest(gameObject(), "ingredient") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  // The default aim: if the pointer crosses no other plate, the drop is judged against the plate
  // last used.
  target = serverPlate;
  startRoutine(followInputTimeIndependent());
}

engine::Routine PizzaMover::followInputTimeIndependent() {
  carried_ = true;
  stations::setCollider(&gameObject(), false);
  co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { UpdateTarget(); });
  carried_ = false;
  if (PlateController* plate = stations::emptyPlateInReach(target.get(), gameObject(), minDeliveryDistance)) {
    plate->AddItem(gameObject(), plateIds, servedOnPlate);
    DoHelpingStuff();
    target = nullptr;
    // Only a served pizza gives its slot back. After a miss it returns to the same slot, which
    // stayed marked as taken during the carry.
    ResetMachineStatus();
  } else {
    stations::refuseOnFullPlate(target.get(), gameObject(), minDeliveryDistance);
    ResetToMachine();
  }
}

// The plate was not released during the carry and its deliveredProduct still holds productId, so
// restoring the position and the pizza's collider is enough.
void PizzaMover::ResetToPlate() {
  if (serverPlate) backOnPlate.apply(gameObject(), *serverPlate);
  stations::setCollider(&gameObject(), true);
}

void PizzaMover::ResetToMachine() {
  if (GameObject* s = slot()) inSlot.apply(gameObject(), *s);
  stations::setCollider(&gameObject(), true);
}

void PizzaMover::ResetMachineStatus() {
  PizzaMachineController* o = oven();
  if (!o) return;
  // Frees the slot before the doors are refreshed, since they show its state. An index of -1 frees
  // nothing.
  if (_indexToMachine >= 0 && _indexToMachine < static_cast<int>(o->emptyPos.size()))
    o->emptyPos[static_cast<size_t>(_indexToMachine)] = true;
  o->UpdateDoorSprite();
}

void PizzaMover::DoHelpingStuff() { stations::tutorialStep(); }
