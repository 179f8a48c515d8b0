/*
 * Turns a press on the pot into a bowl on the first free place, using the slot rack's filling and
 * its hook to stamp the product on the bowl. Making a bowl closes the pot through canCreate, and a
 * routine opens it again after a pause. The rack's own refill rules stay idle here, because update
 * is replaced by the press test.
 */
#include "stations/soup_controller.h"

#include "engine/scene.h"
#include "stations/side_request_mover.h"
#include "stations/station_pattern.h"

void SoupController::awake() { helpingHand = engine::findObject("HelpHand"); }

void SoupController::start() {
  // The rack must size its flags first, or no place would count as empty.
  SlotRack::start();
  if (helpingHand) stations::setHandVisible(false);
}

void SoupController::ManageClick() {
  if (deliveredSoup > 2) return;
  if (stations::pressTest(gameObject(), pressTag) && canCreate) CreateSoupHere();
}

void SoupController::CreateSoupHere() {
  PlaySound();
  if (int place = firstEmpty(); place >= 0) {
    Fill(place);
    canCreate = false;
    // During the tutorial a made bowl also completes the hand's current step; a refused press does
    // not.
    stations::machineStep();
  } else {
    stations::refuse(&gameObject(), "GameScene.Full");
  }
  startRoutine(reactivate());
}

engine::Routine SoupController::reactivate() {
  co_await engine::seconds(0.5f);
  canCreate = true;
}

void SoupController::onFilled(engine::GameObject& bowl, int) {
  // Every bowl of the pot is the soup, product 1, whatever the template says.
  if (auto* m = bowl.getComponent<SideRequestMover>()) {
    m->originalReqId = 1;
    m->sideReqID = 1;
  }
}

void SoupController::PlaySound() { stations::playOn(&gameObject(), _sound); }

void SoupController::reflect(engine::TypeBuilder<SoupController>& t) {
  reflectRack(t);
  // These are second names for the rack's own fields, so "soup" and "item" write the same member.
  t.field("soup", &SlotRack::item)
      .field("createPos", &SlotRack::emptyPositions)
      .field("deliveredSoup", &SoupController::deliveredSoup)
      .field("canCreate", &SoupController::canCreate)
      .field("_sound", &SoupController::_sound)
      .method("CreateSoupHere", &SoupController::CreateSoupHere)
      .method("PlaySound", &SoupController::PlaySound);
}
