#pragma once
// A cook-and-serve item: carried raw from its dispenser onto a free processor, it cooks there
// (at once, or once spiced), burns when left alone too long (if it burns at all), and is carried
// onto a serving plate or, burnt, into the trash bin. The processor is any StationProcessor with
// the tag `processorTag` (a grill, a pan, a hot plate).
//
// A new family is its item's template: the steps are the same, the template says where the item
// lies and what it is.
//
//   ChickenLegMover:                            # or CookAndServeMover, for a family without a
//     processorTag: grill                       # class name of its own
//     onProcessor: {at: [-0.16, -0.11, -0.2]}
//     tagOnProcessor: ChickenLeg                # what the spice looks for
//     waitsForSpice: true
//     cookedScale: 0.8
//     plateIds: {product: restaurant/ChickenLeg}
//
// A family whose serving differs (the taco filling merges into its shell; the donut takes only
// an empty plate and is topped there first) overrides serveOnto and plateAccepts.

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "levelplay/placement.h"

class PlateController;
class StationProcessor;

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
  engine::Ref<engine::GameObject> _parent;  // the processor it lies on
  int factoryId = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> serverPlate;
  engine::Ref<engine::GameObject> trashBin;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Sprite burnSprite;
  engine::Sound frySound, cookedSound, burnSound;
  bool isOverburned = false;

  // What the family is (its template).
  std::string processorTag = "grill";  // the processors it cooks on
  float scaleOnCreation = 0;           // its scale when it comes out of the dispenser; 0 keeps it
  Placement onProcessor;               // where it lies on its processor
  Placement afterMissedDiscard;        // and back there, burnt, after a missed throw
  Placement onPlate{{0, 0, -0.2f}};    // where it lies on the plate
  std::string tagOnProcessor;          // its tag while it lies raw there ("" keeps its own)
  bool claimsProcessor = true;         // it becomes the processor's currentObject
  bool clearsBurnOnPlace = false;      // placing it clears the processor's burnt status
  bool waitsForSpice = false;          // it cooks only once spiced
  bool stepsTutorialOnPlace = true;    // a tutorial step when placed (else the hand hides)
  float cookedScale = 1;
  float burntScale = 0;  // 0 keeps the cooked scale
  bool burns = true;
  float burnTime = 4;                         // seconds left alone, cooked, before it burns
  core::IngredientIds plateIds;               // what it adds to the plate's deliveredProduct
  core::IngredientIds needsOnPlate;           // what the plate must hold for it (empty: an empty plate)
  bool stopsOnPlate = false;                  // on the plate its component switches off
  engine::Vec3 rawCarry{-0.8f, 0.8f, -0.5f};  // carried raw: x and y offsets, absolute z
  float rawCarryScale = 1.5f;                 // and this many times its scale
  int wasteOnPlace = 1;                       // added to the waste counter once it lies on its processor
  int wasteOnMissedDrop = -1;                 // added when a raw carry ends away from a free processor
  int wasteOnRelease = 0;                     // added on every release of a raw carry
  float cookSeconds = 0;                      // its own cooking time; 0: the processor's
  // Its tutorial steps move the hand on by itself (the bakery's); else they open the next
  // dispenser through the ingredient manager.
  bool handSteps = false;

  void UpDateTarget();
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

  StationProcessor* processor() const;  // the processor it lies on, or null

  static void reflect(engine::TypeBuilder<CookAndServeMover>& t) { reflectCommon(t); }

 protected:
  virtual bool plateAccepts(const PlateController& plate) const;
  // The text a plate in reach says when it does not accept the piece.
  virtual std::string plateRefusal(const PlateController& plate) const;
  void onPlacedOnProcessor();  // tutorial hook
  void tutorialStep();         // a step of the tutorial, the family's way (handSteps)
  // Puts the item on the plate; the default is the common serve.
  virtual void serveOnto(PlateController& plate);
  void serveCommon(PlateController& plate);
  // Its cooked look: state 1, stateSprite[1], cookedScale.
  virtual void showCooked();
  // Where a cooked piece goes when a serve misses: back to its place on the processor.
  virtual void returnAfterMissedServe() { PlaceToPan(); }
  // Cooks for the processor's cook time, then OnProcessCompleted (when it shows now).
  engine::Routine cook(bool showsNow);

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
        .field("processorTag", &CookAndServeMover::processorTag)
        .field("scaleOnCreation", &CookAndServeMover::scaleOnCreation)
        .field("onProcessor", &CookAndServeMover::onProcessor)
        .field("afterMissedDiscard", &CookAndServeMover::afterMissedDiscard)
        .field("onPlate", &CookAndServeMover::onPlate)
        .field("tagOnProcessor", &CookAndServeMover::tagOnProcessor)
        .field("claimsProcessor", &CookAndServeMover::claimsProcessor)
        .field("clearsBurnOnPlace", &CookAndServeMover::clearsBurnOnPlace)
        .field("waitsForSpice", &CookAndServeMover::waitsForSpice)
        .field("stepsTutorialOnPlace", &CookAndServeMover::stepsTutorialOnPlace)
        .field("cookedScale", &CookAndServeMover::cookedScale, engine::notNegative("a scale"))
        .field("burntScale", &CookAndServeMover::burntScale, engine::notNegative("a scale"))
        .field("burns", &CookAndServeMover::burns)
        .field("burnTime", &CookAndServeMover::burnTime, engine::positive("seconds"))
        .field("plateIds", &CookAndServeMover::plateIds)
        .field("needsOnPlate", &CookAndServeMover::needsOnPlate)
        .field("stopsOnPlate", &CookAndServeMover::stopsOnPlate)
        .field("rawCarry", &CookAndServeMover::rawCarry)
        .field("rawCarryScale", &CookAndServeMover::rawCarryScale, engine::positive("a scale"))
        .field("wasteOnPlace", &CookAndServeMover::wasteOnPlace)
        .field("wasteOnMissedDrop", &CookAndServeMover::wasteOnMissedDrop)
        .field("wasteOnRelease", &CookAndServeMover::wasteOnRelease)
        .field("cookSeconds", &CookAndServeMover::cookSeconds, engine::notNegative("seconds"))
        .field("handSteps", &CookAndServeMover::handSteps)
        .method("OnProcessCompleted", &CookAndServeMover::OnProcessCompleted)
        .method("ShowBurnAlert", &CookAndServeMover::ShowBurnAlert)
        .method("PlaceToPan", &CookAndServeMover::PlaceToPan);
  }

 private:
  void burn();
  void showBurnCountdown(float progress);  // -1 hides it
};
