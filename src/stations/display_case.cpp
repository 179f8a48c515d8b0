#include "stations/display_case.h"

#include <algorithm>

#include "engine/scene.h"
#include "stations/bakery_items_mover.h"
#include "stations/station_pattern.h"

void DisplayCase::start() {
  gameController = engine::findObject("GameController");
  // The case shows what it holds from the start, whatever its pictures were left showing.
  if (engine::GameObject* stand = transform().parentObject()) {
    for (int i = maxAvailable; i < pictures(); ++i) stand->child(i)->setActive(false);
  }
  RefreshList();
}

void DisplayCase::CreateNewPiece() {
  if (counter >= maxAvailable) {
    maxAvailable = 0;
    counter = 0;
    stations::openPurchasePanel(gameObject(), _price, itemSprite, purchaseName_);
    return;
  }
  take();
}

void DisplayCase::onTaken(engine::GameObject& piece) {
  if (auto* p = piece.getComponent<BakeryItemsMover>()) {
    p->parent = &gameObject();
    p->id = id;
  }
}

void DisplayCase::onPieceDrag() {
  counter += 1;
  RefreshList();
}

void DisplayCase::OnPieceNotServed() {
  counter -= 1;
  RefreshList();
}

int DisplayCase::pictures() {
  engine::GameObject* stand = transform().parentObject();
  if (!stand) return 0;
  int n = 0;
  while (n < stand->childCount() && stand->child(n) != &gameObject()) ++n;
  return n;
}

int DisplayCase::addUpTo(int n) {
  // A case refills only while it holds at most 2, and never past the pieces it can show: the
  // rest of a bunch would be paid for and never be there.
  if (maxAvailable > 2 || n <= 0) return 0;
  int added = std::min(n, pictures() - maxAvailable);
  if (added <= 0) return 0;
  maxAvailable += added;
  RefreshList();
  return added;
}

void DisplayCase::RefreshList() {
  engine::GameObject* stand = transform().parentObject();
  if (!stand) return;
  int shown = std::min(maxAvailable, pictures());
  for (int i = 0; i < shown; ++i) stand->child(i)->setActive(true);
  for (int i = 0; i < std::min(counter, shown); ++i) stand->child(i)->setActive(false);
  if (engine::Label* count = countText.get()) count->text = std::to_string(std::max(0, maxAvailable - counter));
}
