/*
 * Measures how far the delivery plate is from the bin and sets the lid to match.
 * PlateController::resetPosition reads the resulting flag on release to decide whether the plate
 * is emptied.
 */
#include "levelplay/trash_bin_controller.h"

#include "core/globals.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/plate_controller.h"

void TrashBinController::awake() {
  deliveryPlate = engine::findWithTag("serverPlate");
  isCloseEnoughToTrashbin = false;
  updateDoorState(0);
}

void TrashBinController::update() {
  // While delivery is off, the distance, flag and lid keep their last values.
  if (!PlateController::canDeliverOrder) return;
  engine::GameObject* plate = deliveryPlate.get();
  // Used when the remembered plate is gone; a carried plate sets deliveryPlate itself.
  if (!plate) plate = engine::findWithTag("serverPlate");
  if (!plate) return;
  deliveryPlate = plate;
  myDistance = engine::Vec3::distance(transform().position(), plate->transform().position());
  // The limit is exclusive: 1.9 is close enough, 2.0 is not.
  isCloseEnoughToTrashbin = myDistance < 2.0f;
  updateDoorState(isCloseEnoughToTrashbin ? 1 : 0);
}

void TrashBinController::updateDoorState(int _state) {
  size_t i = _state == 1 ? 1 : 0;
  if (i >= state.size() || !state[i]) return;
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->sprite = state[i];
}

void TrashBinController::playSfx(const engine::Sound& clip) {
  if (!clip || !Globals::isSoundOn) return;
  auto* src = getComponent<engine::AudioSource>();
  // A sound already playing is not cut off; the new one is dropped.
  if (!src || src->isPlaying()) return;
  src->clip = clip;
  src->play();
}
