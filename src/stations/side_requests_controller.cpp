/*
 * Turns a press on the stack into one new item, raw or ready, and then blocks further items for
 * delayTime seconds. Both kinds go through make, which checks the limits, places and tags the
 * item, hands its IDs to the SideRequestMover, and raises the waste count and the shared
 * item-in-hand flag. update lowers that flag when no pointer is down.
 */
#include "stations/side_requests_controller.h"

#include "engine/loader.h"
#include "engine/scene.h"
#include "stations/side_request_mover.h"
#include "stations/station_pattern.h"

using engine::GameObject;
using engine::Vec3;

SideRequestsController::SideRequestsController() {
  pressTag = "sideRequest";
  // The flag goes up with the item made, not with a press that makes nothing.
  raisesHandFlag = false;
}

void SideRequestsController::awake() {
  delayTime = 1;
  canDeliverSideRequest = false;
  if (needsProcess && !beforeAfterMat.empty() && beforeAfterMat[0])
    stations::setSprite(&gameObject(), beforeAfterMat[0]);
}

void SideRequestsController::update() {
  StationDispenser::update();
  if (!stations::anyPointerDown()) stations::setItemInHand(false);
}

void SideRequestsController::onPressed() {
  if (needsProcess) {
    createRawSideRequest();
  } else {
    createSideRequest();
  }
}

void SideRequestsController::createSideRequest() { make(false); }
void SideRequestsController::createRawSideRequest() { make(true); }

GameObject* SideRequestsController::make(bool raw) {
  if (!canCreate || MainGameControllerStatics::gameIsFinished) return nullptr;
  // IDs start at 1: sideReqID 1 picks entry 0. An ID of 0 wraps to a huge index, and the test
  // below rejects it before any count or flag has changed.
  const size_t index = static_cast<size_t>(sideReqID - 1);
  if (sideReqID < 1 || index >= sideRequestsArray.size() || !sideRequestsArray[index]) return nullptr;
  const engine::Prefab& tpl = sideRequestsArray[index];
  // The folder part is cut off: "sea/items/SlushCup" becomes "SlushCup", and a name without a
  // slash is kept whole.
  const std::string tplName =
      tpl->name.substr(tpl->name.rfind('/') == std::string::npos ? 0 : tpl->name.rfind('/') + 1);
  GameObject* g = nullptr;
  if (raw) {
    Vec3 turn = sideReqID <= 4 ? Vec3{0, 180, 0} : Vec3{};
    g = engine::instantiate(tpl, transform().position() + Vec3{0, 0, -2}, turn);
    g->setName(stations::uniqueName(tplName + "-RAW"));
    g->setTag("rawSideRequest");
  } else {
    g = engine::instantiate(tpl, transform().position() + Vec3{0, 0, -0.5f}, Vec3{0, 180, 0});
    g->setName(stations::uniqueName(tplName + "_"));
    g->setTag("deliverySideRequest");
    stations::setCollider(g, false);
    canDeliverSideRequest = true;
  }
  if (auto* m = g->getComponent<SideRequestMover>()) {
    m->sideReqID = sideReqID;
    m->originalReqId = originalId;
    m->needsProcess = raw;
    if (raw) m->processorTag = processorTag;
  }
  // Taken out: it counts until a customer takes it (or it goes back into the stack).
  stations::addWaste(1);
  stations::playOn(&gameObject(), itemPick);
  // Lowered before Rearm starts, so a second press within the delay makes nothing.
  canCreate = false;
  stations::setItemInHand(true);
  startRoutine(Rearm());
  return g;
}

engine::Routine SideRequestsController::Rearm() {
  co_await engine::seconds(delayTime);
  canCreate = true;
}
