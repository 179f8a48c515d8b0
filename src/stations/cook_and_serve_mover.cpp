/*
 * Takes a piece from its raw carry through cooking to a plate, or through burning to the bin.
 * update picks the stage from isProcessing, isProcessed and isOverburned, and the stages that last
 * are routines. Placing sets `_parent`, through which the later stages reach the processor; cook
 * then leads to OnProcessCompleted, which starts ProcessBurning. The processor's flags and
 * collider are shared with the next piece, so serving and discarding must both hand them back. The
 * item-in-hand flag holds burning still and keeps a second carry from starting.
 */
#include "stations/cook_and_serve_mover.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/look_wobble.h"
#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "stations/carry.h"
#include "stations/station_pattern.h"
#include "stations/station_processor.h"

using engine::GameObject;
using engine::Vec3;

void CookAndServeMover::awake() {
  // Must come before initScale is recorded, because the raw carry multiplies that: created at 0.5
  // with rawCarryScale 1.5, the piece is carried at 0.75 and let go at 0.5.
  if (scaleOnCreation > 0) transform().setLocalScale({scaleOnCreation, scaleOnCreation, scaleOnCreation});
  initScale = transform().localScale();
  // A starting value, so that a drop can be measured against a processor even if the pointer never
  // hit one; UpDateTarget replaces it with the one pointed at.
  processorMachine = engine::findWithTag(processorTag);
  serverPlate = engine::findWithTag("serverPlate");
  trashBin = engine::findWithTag("trashbin");
  helpingHand = engine::findObject("HelpHand");
}

StationProcessor* CookAndServeMover::processor() const {
  return _parent ? _parent->getComponent<StationProcessor>() : nullptr;
}

void CookAndServeMover::update() {
  // A missed drop asks for the piece's destruction, and an update that still comes after that must
  // not carry it again.
  if (gameObject().destroyRequested()) return;
  // Carried raw to a processor, drawn bigger and pressed through.
  const stations::CarryStyle raw{rawCarry, &initScale, rawCarryScale};
  // isProcessing bars both carrying and letting go while the piece lies on the processor, also
  // while it waits there for its spice.
  switch (stations::carryStep(gameObject(), isDragging, raw, !isProcessed && !isProcessing, !isProcessing,
                              [this] { UpDateTarget(); })) {
    case stations::CarryStep::Carried:
      stations::setCollider(&gameObject(), false);
      break;
    case stations::CarryStep::LetGo:
      CheckForCorrectPlacementOnProcessor();
      return;
    case stations::CarryStep::None:
      break;
  }
  if (isProcessed && !isOverburned && stations::buttonHeld()) FollowToPlate();
  if (isProcessed && isOverburned && !stations::itemInHand()) manageDiscard();
}

// Serves both carries: a raw piece notices only processors, a cooked one only plates. When nothing
// fitting is hit the last target stays, and the distance at the release decides.
void CookAndServeMover::UpDateTarget() {
  GameObject* hit = stations::pointerHit();
  if (!hit) return;
  if (hit->compareTag(processorTag) && !isProcessed) {
    target = hit;
    processorMachine = hit;
  } else if (hit->compareTag("serverPlate") && isProcessed) {
    target = hit;
    serverPlate = hit;
  }
}

void CookAndServeMover::CheckForCorrectPlacementOnProcessor() {
  isProcessing = false;
  if (wasteOnRelease) stations::addWaste(wasteOnRelease);
  GameObject* machine = processorMachine.get();
  StationProcessor* g = machine ? machine->getComponent<StationProcessor>() : nullptr;
  // Strictly closer than the reach: an item exactly at the edge is not on the processor.
  if (g && g->isEmpty && stations::distance(machine, &gameObject()) < minDeliveryDistance) {
    // processThis and everything after it find the processor through `_parent`, so it is set
    // before the routine starts.
    _parent = machine;
    // A piece let go without one carried frame has not yet had its collider switched off by
    // update.
    stations::setCollider(&gameObject(), false);
    startRoutine(processThis());
  } else {
    // A busy processor in reach says so; a plate says the piece is raw.
    if (g && !g->isEmpty) {
      stations::refuseInReach(machine, gameObject(), minDeliveryDistance,
                              g->isOverburned ? "GameScene.BinBurntFirst" : "GameScene.InUse");
    } else if (GameObject* plate = stations::plateUnderPointer()) {
      stations::refuse(plate, "GameScene.CookFirst");
    }
    if (wasteOnMissedDrop) stations::addWaste(wasteOnMissedDrop);
    engine::destroy(&gameObject());
  }
}

// Occupies the processor before the first wait, so that a piece dropped later finds isEmpty false
// and is refused.
engine::Routine CookAndServeMover::processThis() {
  StationProcessor* g = processor();
  if (!g) co_return;
  if (wasteOnPlace) stations::addWaste(wasteOnPlace);
  g->isOn = true;
  if (clearsBurnOnPlace) g->isOverburned = false;
  g->isEmpty = false;
  if (claimsProcessor) g->currentObject = &gameObject();
  g->ActivateSmoke();
  g->playSfx(frySound);
  if (!tagOnProcessor.empty()) gameObject().setTag(tagOnProcessor);
  PlaceToPan();
  onPlacedOnProcessor();
  isProcessing = true;
  // The spiced families wait raw on the processor until the spice starts their final cooking:
  // their first cooking runs out without effect.
  co_await cook(!waitsForSpice);
}

// With `showsNow` false the time merely runs out: no progress is shown and OnProcessCompleted is
// not called. The processor's time is read once at the start, so a later change does not affect a
// cooking under way.
engine::Routine CookAndServeMover::cook(bool showsNow) {
  StationProcessor* g = processor();
  if (!g) co_return;
  const float cookTime = cookSeconds > 0 ? cookSeconds : g->cookTime();
  if (showsNow) g->cookProgress = 0;
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    // Progress is a share of the cooking time: at 5 seconds, a frame of 0.02 seconds adds 0.004,
    // so it takes about 250 frames.
    t += engine::Time::deltaTime() / cookTime;
    // Looked up anew after each wait, and capped because the last step may overshoot 1.
    if (StationProcessor* now = processor(); now && showsNow) now->cookProgress = std::min(t, 1.0f);
  }
  if (showsNow) OnProcessCompleted();
}

void CookAndServeMover::onPlacedOnProcessor() {
  if (stepsTutorialOnPlace) {
    tutorialStep();
  } else if (stations::helpHand()) {
    stations::setHandVisible(false);
  }
}

void CookAndServeMover::tutorialStep() {
  if (handSteps) {
    stations::machineStep();
  } else {
    // The qualifier is needed: a bare tutorialStep() would call this method again without end.
    stations::tutorialStep();
  }
}

void CookAndServeMover::OnSpiceMixed() {
  if (stations::isTutorial() && stations::helpHand()) {
    stations::setHandVisible(false);
    if (auto* m = stations::ingredientManager()) m->DesableAllIngredient();
  }
  startRoutine(OnSpiceMix());
}

engine::Routine CookAndServeMover::OnSpiceMix() {
  if (StationProcessor* g = processor()) g->ActivateSmoke();
  // Counts from zero, so time spent in the silent first cooking earns nothing. It ends in
  // OnProcessCompleted.
  co_await cook(true);
}

// Turns the piece from something that cooks into something that can be pressed, then sets it
// burning. isProcessing stays set here; isProcessed is what lets update offer the plate carry.
void CookAndServeMover::OnProcessCompleted() {
  StationProcessor* g = processor();
  if (g) {
    g->DeActivateSmoke();
    g->cookProgress = -1;
  }
  showCooked();
  isProcessed = true;
  // FollowToPlate tests the press against this tag.
  gameObject().setTag("ingredient");
  if (spice) engine::destroy(spice.get());
  // A press must find the piece, not the grill under it.
  stations::setCollider(&gameObject(), true);
  // Stays off until the piece is served or binned; each of those ends must switch it on again.
  if (g) stations::setCollider(&g->gameObject(), false);
  tutorialStep();
  if (g) g->playSfx(cookedSound);
  startRoutine(ProcessBurning());
}

void CookAndServeMover::showCooked() {
  state = 1;
  if (stateSprite.size() > 1) stations::setSprite(&gameObject(), stateSprite[1]);
  stations::setUniformScale(&gameObject(), cookedScale);
}

// Counts the cooked piece towards burning. A missed serve does not reset the count: it goes on
// from where the carry held it still. With burnTime 4, a frame of 0.02 seconds adds 0.005.
engine::Routine CookAndServeMover::ProcessBurning() {
  if (stations::isTutorial() || !burns) co_return;
  float progress = 0;
  while (progress < 1) {
    // Carrying anything stands every burn still.
    if (!stations::itemInHand()) progress += engine::Time::deltaTime() / burnTime;
    showBurnCountdown(progress);
    co_await engine::nextFrame();
  }
  showBurnCountdown(-1);
  // The count can run out for a piece already tagged for delivery, which must not burn. Something
  // taken in hand during the last wait also ends the routine without a burn.
  if (gameObject().compareTag("deliveryQueueItem") || stations::itemInHand()) co_return;
  burn();
}

void CookAndServeMover::showBurnCountdown(float progress) {
  StationProcessor* g = processor();
  // Only while the piece still lies on its processor.
  if (!g || transform().parentObject() != &g->gameObject() || gameObject().compareTag("deliveryQueueItem")) return;
  g->burnProgress = progress < 0 ? -1 : std::min(progress, 1.0f);
}

void CookAndServeMover::burn() {
  isProcessing = false;
  isProcessed = true;
  isOverburned = true;
  StationProcessor* g = processor();
  if (g) g->playSfx(burnSound);
  if (stations::firstBurnOfInstallation()) ShowBurnAlert();
  if (burnSprite) stations::setSprite(&gameObject(), burnSprite);
  if (burntScale > 0) stations::setUniformScale(&gameObject(), burntScale);
  if (g) {
    // Still occupied and now marked burnt, so a raw piece dropped here is refused with the text
    // about binning the burnt one first.
    g->isEmpty = false;
    g->isWarm = false;
    g->isOn = true;
    g->isOverburned = true;
  }
  // From here the press test of manageDiscard fits the piece and that of FollowToPlate no longer
  // does.
  gameObject().setTag("overburnedIngredient");
  target = trashBin;
}

void CookAndServeMover::ShowBurnAlert() {
  stations::setCollider(&gameObject(), true);
  // The same localised text as burger pieces: a fixed English line would show in every language.
  stations::showAlert(&gameObject(), stations::localized("GameScene.BurnAlert"));
}

void CookAndServeMover::FollowToPlate() {
  // update calls this in every frame the button is held; the flag raised just below keeps a second
  // routine from starting.
  if (!stations::pressTest(gameObject(), "ingredient") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  // Begins with the last known plate, so a release near it can serve even if the pointer never
  // hits a plate on the way.
  target = serverPlate;
  stations::setCollider(&gameObject(), false);
  startRoutine(followInputTimeIndependent());
}

engine::Routine CookAndServeMover::followInputTimeIndependent() {
  co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { UpDateTarget(); });
  PlateController* plate = stations::plateOf(target.get());
  // At most the reach: an item exactly at the edge of a plate is served.
  if (plate && stations::distance(target.get(), &gameObject()) <= minDeliveryDistance && plateAccepts(*plate)) {
    serveOnto(*plate);
  } else {
    if (plate && stations::distance(target.get(), &gameObject()) <= minDeliveryDistance)
      stations::refuse(target.get(), plateRefusal(*plate));
    // FollowToPlate switched it off; without this the returned piece could not be pressed again.
    stations::setCollider(&gameObject(), true);
    returnAfterMissedServe();
  }
}

std::string CookAndServeMover::plateRefusal(const PlateController&) const {
  return needsOnPlate.empty() ? "GameScene.NeedsEmptyPlate" : "GameScene.BaseFirst";
}

bool CookAndServeMover::plateAccepts(const PlateController& plate) const {
  // The whole contents must match: an empty needsOnPlate takes only an empty plate, and a plate
  // with the needed ids plus one more is refused.
  return plate.deliveredProduct == needsOnPlate;
}

void CookAndServeMover::serveOnto(PlateController& plate) { serveCommon(plate); }

void CookAndServeMover::serveCommon(PlateController& plate) {
  StationProcessor* g = processor();
  if (g) {
    stations::setCollider(&g->gameObject(), true);
    // Hidden before the piece moves to the plate, since showBurnCountdown writes nothing once the
    // piece has left its processor.
    g->burnProgress = -1;
  }
  plate.AddItem(gameObject(), plateIds, onPlate);
  if (g) {
    g->isEmpty = true;
    g->isOn = false;
    // Cleared only if it is this piece, since one with claimsProcessor off never entered itself
    // there.
    if (g->currentObject == &gameObject()) g->currentObject = nullptr;
  }
  tutorialStep();
  // On the plate the piece may be plate content only: the plate moves it from now on.
  if (stopsOnPlate) setEnabled(false);
}

void CookAndServeMover::PlaceToPan() {
  if (_parent) onProcessor.apply(gameObject(), *_parent);
}

void CookAndServeMover::manageDiscard() {
  if (!stations::pressTest(gameObject(), "overburnedIngredient")) return;
  // Keeps update from calling manageDiscard again during the carry, and holds the burning of other
  // pieces still.
  stations::setItemInHand(true);
  target = trashBin;
  startRoutine(discardIngredient());
}

engine::Routine CookAndServeMover::discardIngredient() {
  TrashBinController* bin = nullptr;  // the bin's lid opens while the piece hangs within its reach
  co_await stations::carryToBin(gameObject(), trashBin, minDeliveryDistance, bin);
  const bool inReach = bin != nullptr;
  StationProcessor* g = processor();
  if (inReach) {
    bin->playSfx(bin->deleteSfx);
    if (g) {
      // Undoes what burn set and reopens the processor's collider, so that a new piece can be
      // placed; this comes before the piece is destroyed.
      g->isEmpty = true;
      g->isWarm = false;
      g->isOn = false;
      g->isOverburned = false;
      stations::setCollider(&g->gameObject(), true);
    }
    // The waste counter keeps the piece: it was wasted.
    engine::destroy(&gameObject());
  } else {
    // Back on its processor, still burnt; it stays blocked until the piece is thrown away.
    stations::refuse(_parent.get(), "GameScene.BurntToBin");
    LookWobble::start(trashBin.get());
    target = _parent;
    if (_parent) afterMissedDiscard.apply(gameObject(), *_parent);
    // Has to be pressable again for the next try, as the piece keeps its burnt tag and the
    // processor stays occupied.
    stations::setCollider(&gameObject(), true);
  }
}
