#include "stations/bakery_items_mover.h"

#include "engine/scene.h"
#include "stations/cup_cake_controller.h"
#include "stations/display_case.h"
#include "stations/station_pattern.h"

void BakeryItemsMover::update() {
  // Made under the finger: it is carried from its first frame.
  if (caGetDragged && stations::buttonHeld()) {
    caGetDragged = false;
    startRoutine(FollowDelivery());
  }
}

void BakeryItemsMover::OnItemDrag() { countAt(-1); }

void BakeryItemsMover::countAt(int x) {
  engine::GameObject* from = parent.get();
  if (!from) return;
  if (id == 3) {
    if (auto* tray = from->getComponent<CupCakeController>()) tray->OnCupCakeServe(x);
  } else if (auto* showcase = from->getComponent<DisplayCase>()) {
    if (x < 0) {
      showcase->onPieceDrag();
    } else {
      showcase->OnPieceNotServed();
    }
  }
}

void BakeryItemsMover::ResetThis() {
  countAt(+1);
  engine::destroy(&gameObject());
}

// Its tray or case counted it out when it was picked up: nothing is left to free.
void BakeryItemsMover::OnCorrectlyServed() { engine::destroy(&gameObject(), 0.1f); }
