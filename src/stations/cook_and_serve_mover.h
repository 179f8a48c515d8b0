#pragma once
// A cook-and-serve item of the grill stations (chicken leg, paneer tikka, taco filling): it is
// carried raw from its dispenser onto a free grill, cooks, burns when left alone too long, and
// is carried onto a serving plate or, burnt, into the trash bin. The steps are the same for
// every family; a family says where it lies, how it looks and what a plate takes from it.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class GrillController;
class PlateController;

class CookAndServeMover : public engine::Component {
 public:
  int state = 0;  // 0 raw, 1 cooked: index into stateSprite
  std::vector<engine::Sprite> stateSprite;
  bool isProcessed = false;  // cooked; stays set once burnt
  bool isSpiceMix = false;
  bool isDragging = true;
  bool isProcessing = false;
  engine::Vec3 initScale{1, 1, 1};
  engine::Ref<engine::GameObject> processorMachine;
  float minDeliveryDistance = 2;
  engine::Ref<engine::GameObject> spice;
  engine::Ref<engine::GameObject> _parent;  // the grill it lies on
  int factoryId = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> serverPlate;
  engine::Ref<engine::GameObject> trashBin;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Sprite burnSprite;
  engine::Sound frySound, cookedSound, burnSound;
  bool isOverburned = false;

  void UpDateTarget();
  void FollowFinger();
  void CheckForCorrectPlacementOnProcessor();
  engine::Routine processThis();
  void OnSpiceMixed();
  engine::Routine OnSpiceMix();
  void OnProcessCompleted();
  engine::Routine ProcessBurning();
  void ShowBurnAlert();
  void FollowToPlate();
  engine::Routine followInputTimeIndependent();
  void PlaceToPan();
  void manageDiscard();
  engine::Routine discardIngredient();

  void awake() override;
  void update() override;

  GrillController* grill() const;  // the grill it lies on, or null

 protected:
  // What a family changes of the common steps.
  virtual bool scalesOnCreation() const { return false; }    // to 0.5 when created
  virtual std::string rawTagOnGrill() const { return ""; }   // "" keeps the template's tag
  virtual engine::Vec3 placeOnGrill() const = 0;             // local, on the grill
  virtual engine::Vec3 placeAfterMissedDiscard() const = 0;  // local, on the grill
  virtual bool claimsGrill() const { return true; }          // becomes the grill's currentObject
  virtual bool clearsGrillBurn() const { return false; }
  virtual bool cooksWithoutSpice() const { return false; }
  virtual float cookedScale() const = 0;
  virtual float burntScale() const { return 0; }                  // 0: unchanged
  virtual bool plateAccepts(const PlateController& plate) const;  // default: an empty plate
  virtual std::vector<int> plateIds() const { return {}; }
  virtual void onPlacedOnGrill();  // tutorial hook
  // Puts the item on the plate; the default is the common serve.
  virtual void serveOnto(PlateController& plate);
  void serveCommon(PlateController& plate);

  template <class T>
  static void reflectCommon(engine::TypeBuilder<T>& t) {
    t.field("state", &CookAndServeMover::state)
        .field("stateSprite", &CookAndServeMover::stateSprite)
        .field("isProcessed", &CookAndServeMover::isProcessed)
        .field("isSpiceMix", &CookAndServeMover::isSpiceMix)
        .field("isDragging", &CookAndServeMover::isDragging)
        .field("isProcessing", &CookAndServeMover::isProcessing)
        .field("minDeliveryDistance", &CookAndServeMover::minDeliveryDistance, engine::notNegative("world units"))
        .field("factoryId", &CookAndServeMover::factoryId, engine::notNegative("an ingredient number"))
        .field("burnSprite", &CookAndServeMover::burnSprite)
        .field("frySound", &CookAndServeMover::frySound)
        .field("cookedSound", &CookAndServeMover::cookedSound)
        .field("burnSound", &CookAndServeMover::burnSound)
        .method("OnProcessCompleted", &CookAndServeMover::OnProcessCompleted)
        .method("ShowBurnAlert", &CookAndServeMover::ShowBurnAlert)
        .method("PlaceToPan", &CookAndServeMover::PlaceToPan);
  }

 private:
  void burn();
  void showBurnCountdown(float progress);  // -1 hides it
};
