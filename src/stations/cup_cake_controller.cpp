/*
 * Takes a cupcake tray through its batch with a set of flags: a press reads them and starts a
 * carry or refuses, and the routine that ends the carry moves them on. FillAtta, ProcessThis,
 * ResetToTable, FillCream and FillGems each open the next stage in that order, and ResetTray
 * returns to the start. The item-in-hand flag keeps a second press from starting another carry
 * meanwhile. Moves and parent changes go to trayObject(), while presses are tested on this
 * component's own object.
 */
#include "stations/cup_cake_controller.h"

#include <cmath>

#include "engine/scene.h"
#include "engine/time.h"
#include "stations/bakery_items_mover.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"

using engine::GameObject;

void CupCakeController::awake() {
  _machine = engine::findWithTag("BakeryMachine");
  helpingHand = engine::findObject("HelpHand");
}

// The tray's world position at start is its home, used by ResetPosition, ResetToTable and the
// distance check in FollowBackToTable.
void CupCakeController::start() { initPos = trayObject()->transform().position(); }

GameObject* CupCakeController::trayObject() {
  GameObject* p = transform().parentObject();
  return p ? p : &gameObject();
}

void CupCakeController::update() {
  if (!stations::buttonHeld()) return;
  if (isReadyToServe) {
    ManageServe();
  } else {
    ManageClicke();
  }
}

void CupCakeController::ManageClicke() {
  if (!stations::pressTest(gameObject(), "cupCakeTray") || stations::itemInHand()) return;
  // canMoveToMachine stays true from the batter until ResetTray, so the two baking flags keep a
  // baked tray from going in again. Back on its table, such a tray matches no branch here.
  if (canMoveToMachine && !isProssesing && !isProssesed) {
    stations::setItemInHand(true);
    startRoutine(FollowToMachihne());
  } else if (isOnMachine) {
    stations::setItemInHand(true);
    startRoutine(FollowBackToTable());
  } else if (isEmpty) {
    stations::refuse(trayObject(), "GameScene.NotYet");  // batter first
  } else if (isProssesing && !isProssesed) {
    stations::refuse(trayObject(), "GameScene.NotDone");
  }
}

void CupCakeController::ManageServe() {
  if (!stations::pressTest(gameObject(), "cupCakeTray") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  CreateToServe();
}

engine::Routine CupCakeController::carry() {
  isDragging = true;
  co_await stations::carryUntilLetGo(*trayObject(), {.offset = {-0.8f, 0.8f, -1.1f}, .setsHand = false});
  isDragging = false;
}

engine::Routine CupCakeController::FollowToMachihne() {
  co_await carry();
  // At most the reach: a tray let go exactly at the oven's edge goes in.
  if (_machine && stations::distance(&gameObject(), _machine.get()) <= 2) {
    startRoutine(ProcessThis());
  } else {
    ResetPosition();
  }
}

engine::Routine CupCakeController::ProcessThis() {
  HideHelpHand();
  // Stays true after the bake: a batch is baking only while isProssesing is set and isProssesed is
  // not, which ManageClicke answers with NotDone.
  isProssesing = true;
  GameObject* oven = _machine.get();
  if (oven) {
    trayObject()->transform().setParent(&oven->transform(), false);
    trayObject()->transform().setLocalPosition(inMachine);
  }
  ShowAllItems(false);
  GameObject* baking = oven && oven->childCount() > 0 ? oven->child(0) : nullptr;
  if (baking) baking->setActive(true);
  playSfx(_cakeBakeSound);
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    // Progress runs from 0 to 1 whatever the frame rate: with processTime 3, a frame of 0.03 s
    // adds 0.01, so about 100 frames finish the bake.
    t += engine::Time::deltaTime() / processTime;
  }
  if (baking) baking->setActive(false);
  isProssesed = true;
  isOnMachine = true;
  DoHelpingStuff();
  startRoutine(ChangeSprite(cupCooked));
  ShowAllItems(true);
}

engine::Routine CupCakeController::FollowBackToTable() {
  // Out of the oven while it is carried; it goes back in when let go away from its table.
  GameObject* tray = trayObject();
  tray->transform().setParent(nullptr, true);
  co_await carry();
  engine::Vec3 at = transform().position();
  // Only x and y count, as the carry gives the tray its own z. Let go 1.5 across and 1.2 up from
  // home, it is about 1.92 away and lands on the table; at 1.5 and 1.5 it is about 2.12 and
  // returns to the oven.
  if (std::hypot(at.x - initPos.x, at.y - initPos.y) <= 2) {
    DoHelpingStuff();
    ResetToTable();
  } else {
    ResetToMachine();
  }
}

engine::Routine CupCakeController::ChangeSprite(engine::Sprite _sprite) {
  for (auto& cup : cups) {
    // The wait comes before each cup, and an empty entry waits too, so six entries take 1.5 s.
    // Callers move their flags on without waiting for this.
    co_await engine::seconds(0.25f);
    if (cup) stations::setSprite(cup.get(), _sprite);
  }
}

// Unlike the cream and gems steps it has no guard, so the caller must check isEmpty first or a
// later stage would get batter sprites again.
void CupCakeController::FillAtta() {
  startRoutine(ChangeSprite(cupAtta));
  isEmpty = false;
  canMoveToMachine = true;
  DoHelpingStuff();
}

void CupCakeController::FillCream() {
  if (!isReadyForCream) return;
  isReadyForCream = false;
  startRoutine(ChangeSprite(cupCream));
  isReadyForGems = true;
  DoHelpingStuff();
}

void CupCakeController::FillGems() {
  if (!isReadyForGems) return;
  isReadyForGems = false;
  DoHelpingStuff();
  startRoutine(ChangeSprite(cupFinal));
  isReadyToServe = true;
}

void CupCakeController::CreateToServe() {
  // The count is not lowered here but through OnCupCakeServe, which can also add a returned
  // cupcake back.
  if (maxAvailable <= 0) {
    ResetTray();
    return;
  }
  GameObject* made = engine::instantiate(cupCake, transform().position());
  made->setName(stations::uniqueName("CupCake_"));
  if (auto* piece = made->getComponent<BakeryItemsMover>()) piece->parent = &gameObject();
}

void CupCakeController::ResetTray() {
  canMoveToMachine = isOnMachine = isReadyForCream = isReadyForGems = isReadyToServe = false;
  isProssesing = isProssesed = isDragging = false;
  isEmpty = true;
  gameObject().setTag("cupCakeTray");
  maxAvailable = 6;
  // RefreshCupCake may have hidden cups as they were served, so each one is shown again as well as
  // given its empty sprite.
  for (auto& cup : cups) {
    if (!cup) continue;
    cup->setActive(true);
    stations::setSprite(cup.get(), cupEmpty);
  }
}

void CupCakeController::ResetPosition() { trayObject()->transform().setPosition(initPos); }

void CupCakeController::ResetToTable() {
  trayObject()->transform().setPosition(initPos);
  isOnMachine = false;
  isReadyForCream = true;
}

// isOnMachine is still true from the bake, so the next press can try the way to the table again.
void CupCakeController::ResetToMachine() {
  if (GameObject* oven = _machine.get()) {
    trayObject()->transform().setParent(&oven->transform(), false);
    trayObject()->transform().setLocalPosition(inMachine);
  }
}

void CupCakeController::ShowAllItems(bool show) {
  for (auto& cup : cups) {
    if (cup) cup->setActive(show);
  }
  if (tray) tray->setActive(show);
}

void CupCakeController::RefreshCupCake() {
  for (size_t i = 0; i < cups.size(); ++i) {
    // With maxAvailable 4, cups 0 to 3 show and the rest are hidden. The cast keeps the comparison
    // signed, so a negative count hides every cup instead of becoming a huge unsigned number.
    if (cups[i]) cups[i]->setActive(static_cast<int>(i) < maxAvailable);
  }
}

void CupCakeController::OnCupCakeServe(int x) {
  maxAvailable += x;
  RefreshCupCake();
}

void CupCakeController::DoHelpingStuff() {
  if (helpingHand) stations::machineStep();
}

void CupCakeController::HideHelpHand() {
  if (helpingHand && stations::isTutorial()) stations::setHandVisible(false);
}

void CupCakeController::playSfx(const engine::Sound& _sfx) { stations::playOn(&gameObject(), _sfx); }

// processTime is declared positive because ProcessThis divides by it.
void CupCakeController::reflect(engine::TypeBuilder<CupCakeController>& t) {
  using C = CupCakeController;
  t.field("cups", &C::cups)
      .field("maxAvailable", &C::maxAvailable, engine::notNegative("cupcakes"))
      .field("tray", &C::tray)
      .field("cupCake", &C::cupCake)
      .field("cupEmpty", &C::cupEmpty)
      .field("cupAtta", &C::cupAtta)
      .field("cupCooked", &C::cupCooked)
      .field("cupCream", &C::cupCream)
      .field("cupFinal", &C::cupFinal)
      .field("isEmpty", &C::isEmpty)
      .field("processTime", &C::processTime, engine::positive("seconds"))
      .field("_cakeBakeSound", &C::_cakeBakeSound)
      .field("inMachine", &C::inMachine)
      .method("FillAtta", &C::FillAtta)
      .method("FillCream", &C::FillCream)
      .method("FillGems", &C::FillGems)
      .method("CreateToServe", &C::CreateToServe)
      .method("ResetTray", &C::ResetTray)
      .method("ResetPosition", &C::ResetPosition)
      .method("ResetToTable", &C::ResetToTable)
      .method("ResetToMachine", &C::ResetToMachine)
      .method("RefreshCupCake", &C::RefreshCupCake)
      .method("DoHelpingStuff", &C::DoHelpingStuff)
      .method("HideHelpHand", &C::HideHelpHand);
}
