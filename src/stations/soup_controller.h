#pragma once
// The soup pot (tag "soup"): a press puts a bowl of soup on the first free bowl place ("Soup"
// and the place's digit), at most one press every half second. A bowl is a machine-made side
// request that comes made (product 1); served, it frees its place.
//
// Its places are a slot rack that only the pot fills.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/slot_rack.h"

class SoupController : public SlotRack {
 public:
  int deliveredSoup = 0;  // the pot answers presses while this is at most 2
  bool canCreate = true;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Sound _sound;

  SoupController() {
    namePrefix = "Soup";
    pressTag = "soup";
    refill = "none";
    startsFull = false;
  }

  void ManageClick();
  void CreateSoupHere();
  engine::Routine reactivate();
  void PlaySound();

  void awake() override;
  void start() override;
  void update() override { ManageClick(); }

  static void reflect(engine::TypeBuilder<SoupController>& t);

 protected:
  void onFilled(engine::GameObject& bowl, int slot) override;
};
