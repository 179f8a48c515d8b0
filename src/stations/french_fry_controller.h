#pragma once
// The french fry machine (tag "FrenchFryMachine"): a press while nothing is in hand and a
// portion place is free starts a batch; after `processTime` seconds it fills every place free
// by then with a portion ("FenchFry_" and its place). A press while a batch fries starts
// another. Every portion made counts as taken out until a customer takes it.
//
// Its places are a slot rack that only the machine fills; a served portion frees its place.

#include <string>

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/slot_rack.h"

class FrenchFryController : public SlotRack {
 public:
  engine::Ref<engine::GameObject> gfx;  // shown while it fries
  engine::Sound processSfx;
  float processTime = 4;
  core::ProductNumber productId;  // given to every portion
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<engine::GameObject> newFrenchFry;  // the last portion made

  FrenchFryController() {
    namePrefix = "FenchFry_";
    refill = "none";
    startsFull = false;
  }

  void ManageClick();
  void CreateNewFrenchFry();
  engine::Routine ProcessFrenchFry();
  void playSfx();
  // Batches frying now.
  int frying() const { return frying_; }

  void awake() override;
  void start() override;
  void update() override { ManageClick(); }

  static void reflect(engine::TypeBuilder<FrenchFryController>& t);

 protected:
  void onFilled(engine::GameObject& portion, int slot) override;

 private:
  int frying_ = 0;
};
