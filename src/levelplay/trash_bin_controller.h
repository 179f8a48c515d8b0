#pragma once
// The trash bin: opens its lid while a carried plate or burnt item is over it.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class TrashBinController : public engine::Component {
 public:
  std::vector<engine::Sprite> state;              // 0 lid closed, 1 lid open
  engine::Sound deleteSfx;                        // discarded items
  engine::Ref<engine::GameObject> deliveryPlate;  // the plate being carried
  bool isCloseEnoughToTrashbin = false;
  float myDistance = 0;

  // 1 shows the open lid, anything else the closed one.
  void updateDoorState(int _state);
  // Plays on the bin's own source, if sound is on and it is idle.
  void playSfx(const engine::Sound& clip);

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<TrashBinController>& t) {
    t.field("state", &TrashBinController::state).field("deleteSfx", &TrashBinController::deleteSfx);
  }
};
