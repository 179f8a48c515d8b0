/*
 * Makes boxes one at a time into numbered spots. A press picks a free spot, marks it taken and
 * creates the box there at once, hidden; a routine then lets the time pass, shows the box and
 * makes it ready. itemServed returns the spot through the index stored on the box. The spots and
 * isWorking are static, so poppers in a scene share them, and while one is working the others
 * refuse presses too.
 */
#include "stations/popcorn_main.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "stations/popcorn_mover.h"
#include "stations/station_pattern.h"

using engine::GameObject;

void PopCornMain::awake() {
  emptySpace.assign(3, true);
  // Statics outlive the level: a box still being made when the last level ended would
  // otherwise keep every popper of the next one from working.
  isWorking = false;
  isEmpty = true;
}

void PopCornMain::start() {
  HelpingHand = engine::findObject("HelpHand");
  if (CornAnim) CornAnim->setActive(false);
}

int PopCornMain::GetEmptyIndex() const {
  // Stops at the shorter list: with two positions and three spots, the third spot is not offered.
  for (size_t i = 0; i < emptySpace.size() && i < emptyPosition.size(); ++i) {
    if (emptySpace[i]) return static_cast<int>(i);
  }
  return -1;
}

void PopCornMain::ManageClick() {
  engine::Vec3 screen;
  if (!stations::pressPoint(screen)) return;
  GameObject* hit = stations::hitAt(screen);
  if (!hit) return;
  // Looked up again at each press that hits something, so spots freed since the last one count.
  nextIndex = GetEmptyIndex();
  isEmpty = nextIndex != -1;
  if (hit == &gameObject() && hit->compareTag("sideRequest") && !stations::itemInHand() && isEmpty && !isWorking) {
    CreateNewPopcorn();
  } else if (hit == &gameObject() && hit->compareTag("sideRequest") && !stations::itemInHand()) {
    stations::refuse(&gameObject(), isWorking ? "GameScene.NotDone" : "GameScene.Full");
  }
}

void PopCornMain::CreateNewPopcorn() {
  // Reflection exposes this method too, so it can run without ManageClick; nextIndex may then be
  // -1 or left from an earlier press.
  if (nextIndex < 0 || nextIndex >= static_cast<int>(emptyPosition.size())) return;
  stations::addWaste(1);
  isEmpty = false;
  isWorking = true;
  initPos = emptyPosition[static_cast<size_t>(nextIndex)];
  // The spot is taken when the making starts, so it is already reserved while the box is still
  // hidden.
  emptySpace[static_cast<size_t>(nextIndex)] = false;
  GameObject* box = engine::instantiate(PopcornObject, &gameObject());
  box->transform().setLocalPosition(initPos);
  box->transform().setLocalEulerAngles({0, 0, 0});
  box->setName(stations::uniqueName("Corn_"));
  if (auto* m = box->getComponent<PopCornMover>()) {
    m->productId = productId;
    m->_index = nextIndex;
    m->isReadyToServe = false;
  }
  if (auto* r = box->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  newCorn = box;
  startRoutine(ProcessPopcornMaking());
}

engine::Routine PopCornMain::ProcessPopcornMaking() {
  if (CornAnim) CornAnim->setActive(true);
  stations::playOn(&gameObject(), processSfx);
  float progress = 0;
  while (progress < 1) {
    // Repeated each frame, so a hand shown again during the making is hidden once more.
    if (HelpingHand) stations::setHandVisible(false);
    co_await engine::nextFrame();
    progress += engine::Time::deltaTime() / processTime;
  }
  if (CornAnim) CornAnim->setActive(false);
  // Cleared outside the test for the box, so the popper can work again even if the box no longer
  // exists.
  isWorking = false;
  if (GameObject* box = newCorn.get()) {
    if (auto* r = box->getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
    if (auto* m = box->getComponent<PopCornMover>()) m->isReadyToServe = true;
  }
  if (HelpingHand) stations::machineStep();
}

void PopCornMain::itemServed(GameObject& box) {
  auto* m = box.getComponent<PopCornMover>();
  // A box without a PopCornMover, or with an index outside the list, frees nothing. An index of 2
  // frees the third spot for GetEmptyIndex.
  if (m && m->_index >= 0 && m->_index < static_cast<int>(emptySpace.size())) {
    emptySpace[static_cast<size_t>(m->_index)] = true;
  }
}
