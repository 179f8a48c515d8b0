#pragma once
// A direct-delivery item: it rests at its place, is carried straight onto a customer and fulfils
// that customer's side request; a miss sends it back to its place. The beach snacks are the
// model; every other direct-delivery family follows the same carry and hand-over.

#include <functional>
#include <string>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class SeaBeachItemMover : public engine::Component {
 public:
  int productId = 0;  // the 1-based product the customer's side request is matched against
  engine::Vec3 initPos;
  bool isWaterMelon = false, isCoconut = false;  // which slot rack it belongs to
  engine::Sound _sound;                          // pick-up sound
  bool isDragging = false;

  // A served rack item frees its slot: the rack installs this to hear which one.
  static inline std::function<void(bool waterMelon, int slot)> slotFreed;
  // The rack slot named by an item's name: the digit at position 10 ("WaterMelon3") or 8
  // ("Coconut_2"); -1 when there is none.
  static int slotOf(const std::string& itemName, bool waterMelon);

  void ManageClicke();
  engine::Routine FollowDelivery();
  void ResetThis();
  void OnCorrectlyServed();
  void playSfx();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<SeaBeachItemMover>& t) {
    t.field("productId", &SeaBeachItemMover::productId, engine::notNegative("a product number"))
        .field("isWaterMelon", &SeaBeachItemMover::isWaterMelon)
        .field("isCoconut", &SeaBeachItemMover::isCoconut)
        .field("_sound", &SeaBeachItemMover::_sound)
        .method("ResetThis", &SeaBeachItemMover::ResetThis)
        .method("OnCorrectlyServed", &SeaBeachItemMover::OnCorrectlyServed);
  }
};
