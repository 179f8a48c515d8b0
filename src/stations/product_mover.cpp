#include "stations/product_mover.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/globals.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/look_wobble.h"
#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "stations/carry.h"
#include "stations/grill_controller.h"
#include "stations/hot_dog_pan_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/station_pattern.h"

using engine::GameObject;
using engine::Vec3;

namespace {

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

void ProductMover::start() {
  // The size is kept before any carry enlarges it, so followInputPosition can set 1.5 times the
  // original each frame instead of growing the item further and further.
  initScale = transform().localScale();
  isFinished = false;
  isProcessed = false;
  isOverburned = false;
  isProcessing = false;
  canGetDragged = true;
  minDeliveryDistance = 2;
  serverPlate = engine::findWithTag("serverPlate");
  grill = engine::findWithTag("grill");
  trashBin = engine::findWithTag("trashbin");
  HotDogGrill = engine::findWithTag("hotdoggrill");
  boilMachine = engine::findWithTag("BoilMachine");
  helpingHand = engine::findObject("HelpHand");
  // Boiling is tested first, so an item with both needsBoil and needsProcess starts out aimed at
  // the boil machine.
  if (needsBoil) {
    target = boilMachine;
    grill = boilMachine;  // `grill` and `target` name the same processor until it is cooked
  } else if (needsProcess && isHotDog) {
    target = HotDogGrill;
  } else if (needsProcess) {
    target = grill;
  } else {
    target = serverPlate;
  }
}

void ProductMover::update() {
  if (gameObject().destroyRequested()) return;
  // The dispenser raised the flag as it made the piece under the finger; the piece lowers it
  // in every frame with nothing down.
  if (!stations::anyPointerDown()) stations::setItemInHand(false);
  // From the dispenser to its processor or the plate, drawn bigger; it looks for its processor
  // from where it hangs.
  const stations::CarryStyle fromDispenser{.offset = {-0.2f, 0.2f, -0.9f},
                                           .restScale = &initScale,
                                           .scale = 1.5f,
                                           .setsHand = false,
                                           .clearsHand = false,
                                           .aim = stations::AimAt::AfterMoving};
  if (stations::carryStep(gameObject(), carried_, fromDispenser, canGetDragged, !isFinished,
                          [this] { UpDateTarget(); }) == stations::CarryStep::LetGo) {
    canGetDragged = false;
    if (cooks()) {
      checkCorrectPlacementOnProcessor();
    } else {
      checkCorrectPlacement();
    }
    if (gameObject().destroyRequested() || !enabled()) return;
  }
  if (cooks() && isProcessed && !isOverburned && !stations::itemInHand()) manageSecondDrag();
  if (needsProcess && isProcessed && isOverburned && !stations::itemInHand()) manageDiscard();
}

void ProductMover::UpDateTarget() {
  GameObject* hit = stations::pointerHit();
  if (!hit) return;
  if (needsProcess && !isProcessed && !needsBoil) {
    // A raw ingredient only aims at its own kind of processor; one for the boil pot never at
    // a grill it passes over on the way (it would cook there, and burn).
    if (hit->compareTag("grill") && !isHotDog) {
      target = hit;
      grill = hit;
    } else if (hit->compareTag("hotdoggrill") && isHotDog) {
      target = hit;
      HotDogGrill = hit;
    }
    return;
  }
  if (needsBoil && hit->compareTag("BoilMachine")) {
    auto* machine = hit->getComponent<GrillController>();
    // A boil machine in use is not aimed at and its cap is not opened; the item keeps its earlier
    // target.
    if (machine && machine->isEmpty) {
      target = hit;
      grill = hit;
      machine->OpenCap();
    }
    return;
  }
  if (hit->compareTag("serverPlate")) {
    target = hit;
    serverPlate = hit;
  }
}

// Called once a drop is accepted, so stock and waste change together. An item without a dispenser
// still counts as waste.
void ProductMover::useStock() {
  if (_parent) _parent->OnItemUsed();
  stations::addWaste(1);
}

void ProductMover::checkCorrectPlacement() {
  GameObject* plateObject = serverPlate.get();
  PlateController* plate = stations::plateOf(plateObject);
  if (!plate || stations::distance(plateObject, &gameObject()) >= 2 || contains(plate->deliveredProduct, factoryID)) {
    // Refused: nothing was taken from the dispenser yet, so stock and waste stay as they are.
    if (plate && contains(plate->deliveredProduct, factoryID))
      stations::refuseInReach(plateObject, gameObject(), 2, "GameScene.AlreadyOnPlate");
    engine::destroy(&gameObject());
    isFinished = true;
    return;
  }
  CheckForAcceptance();  // only for choosing the dish: an uncooked part is always taken
  useStock();
  plate->AddItem(gameObject(), {factoryID}, onPlate);
  if (helpingHand) stations::handStep();
  // Only while the hand still guides: once it is put away the kitchen stays open for the
  // level's other customers.
  if (helpingHand && stations::isTutorial()) {
    if (IngredientManager* m = stations::ingredientManager()) m->EnableCurrentIngredient();
  }
  stations::setTint(plateObject, engine::Color::white());
  // An ingredient with a look for the plate (the sauce's drizzle) takes it there.
  if (beforeAfterMat.size() > 1) stations::setSprite(&gameObject(), beforeAfterMat[1]);
  setEnabled(false);
  plate->CheckForFinalProcess();
  isFinished = true;
}

// A raw piece let go on a plate, away from its processor: the plate says it is not cooked.
void ProductMover::refuseRawOnPlate() {
  if (GameObject* plate = stations::plateUnderPointer()) stations::refuse(plate, "GameScene.CookFirst");
}

// A boiled item is covered by the second case, because start points grill at the boil machine.
GameObject* ProductMover::processorObject() const { return isHotDog ? HotDogGrill.get() : grill.get(); }

// Gives null when the object is gone or has no StationProcessor. Callers ask again after each wait
// rather than keep a pointer across frames.
StationProcessor* ProductMover::processor() const {
  GameObject* g = processorObject();
  return g ? g->getComponent<StationProcessor>() : nullptr;
}

void ProductMover::checkCorrectPlacementOnProcessor() {
  isFinished = true;
  GameObject* machineObject = target.get();
  auto* machine = machineObject ? machineObject->getComponent<StationProcessor>() : nullptr;
  bool rightKind = machine && (isHotDog ? dynamic_cast<HotDogPanController*>(machine) != nullptr
                                        : dynamic_cast<GrillController*>(machine) != nullptr);
  if (!rightKind || !machine->isEmpty) {
    // A busy processor refuses every raw item; the item costs nothing.
    if (machineObject) stations::setTint(machineObject, engine::Color::white());
    if (rightKind) {
      stations::refuseInReach(machineObject, gameObject(), 2,
                              machine->isOverburned ? "GameScene.BinBurntFirst" : "GameScene.InUse");
    }
    refuseRawOnPlate();
    engine::destroy(&gameObject());
    return;
  }
  if (stations::distance(machineObject, &gameObject()) >= 2) {
    refuseRawOnPlate();
    engine::destroy(&gameObject());
    return;
  }
  useStock();
  onProcessor.apply(gameObject(), *machineObject);
  if (isEgg && beforeAfterSprt.size() > 1) stations::setSprite(&gameObject(), beforeAfterSprt[1]);
  // The seafood pieces leave their processor's tint as it is.
  const bool seafood = isLobisterFry || isFish || isCrab || isRohu || isLobsterBoil || isLeaf || isOnion || isLemon;
  if (!seafood) stations::setTint(machineObject, engine::Color::white());
  startRoutine(processRawIngredient());
}

// Runs through cooking, keeping warm and burning. The machine is marked as taken before the first
// wait, so another item dropped meanwhile is refused. The routine ends early when the processor is
// gone, in the tutorial once the item is cooked, and after the warm time for an item that was
// boiled, queued for delivery or caught up by a carry.
engine::Routine ProductMover::processRawIngredient() {
  StationProcessor* machine = processor();
  if (!machine) co_return;
  isProcessing = true;
  isProcessed = false;
  isOverburned = false;
  if (helpingHand) stations::setHandVisible(false);
  const float cookTime = GrillController::grillTimer;
  const float warmTime = GrillController::grillKeepWarmTimer;
  stations::setCollider(&gameObject(), true);
  machine->isOn = true;
  machine->isEmpty = false;
  machine->playSfx(machine->frySfx);
  machine->ActivateSmoke();

  float progress = 0;
  machine->cookProgress = 0;
  while (progress < 1) {
    co_await engine::nextFrame();
    progress += engine::Time::deltaTime() / cookTime;
    // The last frame may overshoot: 0.99 plus 0.02 makes 1.01, which is shown as 1.
    if (StationProcessor* m = processor()) m->cookProgress = std::min(progress, 1.0f);
  }
  machine = processor();
  if (!machine) co_return;
  // A value outside 0 to 1 marks that no cooking is under way.
  machine->cookProgress = -1;
  isProcessing = false;
  isProcessed = true;
  isOverburned = false;
  if (helpingHand && stations::isTutorial()) {
    stations::setHandVisible(true);
    stations::handStep();
  }
  machine->isWarm = true;
  machine->playSfx(machine->readySfx);
  machine->DeActivateSmoke();
  if (!isHotDog) {
    machine->OpenCap();
    // A press must find the ingredient, not the grill under it.
    stations::setCollider(&machine->gameObject(), false);
  }
  // manageSecondDrag tests presses against this tag, so it is what makes the cooked item ready for
  // its second carry.
  gameObject().setTag("ingredient");
  std::string base = gameObject().name();
  // Four characters are cut whatever they are: Patty-RAW becomes Patty, then gets an underscore
  // and a unique ending. A shorter name is left whole.
  if (base.size() >= 4) base.resize(base.size() - 4);  // the dispenser's "-RAW"
  gameObject().setName(stations::uniqueName(base + "_", 1, 999));
  if (beforeAfterSprt.size() > 1) stations::setSprite(&gameObject(), beforeAfterSprt[1]);
  target = serverPlate;

  // In the tutorial the item stays cooked and its burn countdown never starts.
  if (stations::isTutorial()) co_return;
  float warm = 0;
  while (warm < 1) {
    // The clock stands still while the hand holds an item, this one or another: with 5 s of warm
    // time, a 2 s carry moves burning to about 7 s after cooking.
    if (!stations::itemInHand()) warm += engine::Time::deltaTime() / warmTime;
    if (!needsBoil) showBurnCountdown(warm);
    co_await engine::nextFrame();
  }
  showBurnCountdown(-1);
  // The state may have changed during the last wait, so it is read again before burning. A boiled
  // item stops here and stays warm.
  if (gameObject().compareTag("deliveryQueueItem") || stations::itemInHand() || needsBoil) co_return;
  burn();
}

void ProductMover::showBurnCountdown(float progress) {
  StationProcessor* machine = processor();
  // Only while the ingredient still lies on its processor.
  if (!machine || transform().parentObject() != &machine->gameObject() ||
      gameObject().compareTag("deliveryQueueItem")) {
    return;
  }
  // A negative value passes through as -1 to hide the countdown; others are capped at 1.
  machine->burnProgress = progress < 0 ? -1 : std::min(progress, 1.0f);
}

void ProductMover::burn() {
  isProcessing = false;
  isProcessed = true;
  isOverburned = true;
  if (stations::firstBurnOfInstallation()) ShowBurnAlert();
  if (beforeAfterSprt.size() > 2) stations::setSprite(&gameObject(), beforeAfterSprt[2]);
  if (StationProcessor* machine = processor()) {
    machine->playSfx(machine->overburnSfx);
    // The burnt piece keeps its processor occupied, so new raw items are refused until
    // discardIngredient drops it in the bin and clears these flags.
    machine->isEmpty = false;
    machine->isWarm = false;
    machine->isOn = true;
    machine->isOverburned = true;
  }
  // The new tag moves the item from manageSecondDrag's press test to the one in manageDiscard.
  gameObject().setTag("overburnedIngredient");
  target = trashBin;
}

void ProductMover::ShowBurnAlert() {
  stations::setCollider(&gameObject(), true);
  stations::showAlert(&gameObject(), stations::localized("GameScene.BurnAlert"));
}

void ProductMover::manageSecondDrag() {
  engine::Vec3 screen;
  if (!stations::pressPoint(screen)) return;
  // Any press gives the processor its collider back, so it can be aimed at again.
  if (GameObject* p = transform().parentObject()) stations::setCollider(p, true);
  if (!stations::pressTest(gameObject(), "ingredient")) return;
  stations::setItemInHand(true);
  target = serverPlate;
  stations::setCollider(&gameObject(), false);
  startRoutine(followInputTimeIndependent());
}

// A plate under the finger wins; otherwise the first one found by tag is used, and the drop is
// then judged by its distance.
void ProductMover::SecondGragTarget() {
  GameObject* plate = engine::findWithTag("serverPlate");
  if (GameObject* hit = stations::pointerHit(); hit && hit->compareTag("serverPlate")) plate = hit;
  serverPlate = plate;
  target = plate;
}

// Answers whether the plate takes this ingredient and, on an empty plate, may also choose the
// dish. An empty plate accepts any ingredient, even one that starts no dish. Later pieces are
// checked against the chosen dish; without a catalogue or a known dish they are accepted.
bool ProductMover::CheckForAcceptance() {
  PlateController* plate = stations::plateOf(serverPlate.get());
  if (!plate) return false;
  // The theme's dishes: the first ingredient on an empty plate chooses one, which then takes
  // only its own ingredients.
  const core::Catalogue* catalogue = core::Catalogue::forTheme(Globals::currentTheme);
  if (plate->itemOnPlate != 0) {
    const core::CatalogueDish* dish = catalogue ? catalogue->dish(plate->itemToMake) : nullptr;
    return !dish || dish->takesAnything || contains(dish->takes, factoryID);
  }
  if (const core::CatalogueDish* dish = catalogue ? catalogue->dishStartedBy(factoryID) : nullptr) {
    plate->itemToMake = dish->name;
  }
  return true;
}

engine::Routine ProductMover::followInputTimeIndependent() {
  co_await stations::carryUntilLetGo(gameObject(), {-0.5f, 0.5f, -1.0f}, [this] { SecondGragTarget(); });
  PlateController* plate = stations::plateOf(target.get());
  if (plate && stations::distance(target.get(), &gameObject()) <= 2 && !contains(plate->deliveredProduct, factoryID) &&
      CheckForAcceptance()) {
    serveCooked(*plate);
    co_return;
  }
  // Missed, or the plate does not take it: back on its processor, still cooked and warm.
  if (plate && stations::distance(target.get(), &gameObject()) <= 2) {
    stations::refuse(target.get(), contains(plate->deliveredProduct, factoryID) ? "GameScene.AlreadyOnPlate"
                                                                                : "GameScene.NotForThisDish");
  }
  GameObject* home = processorObject();
  target = home;
  if (home) {
    afterMissedServe.apply(gameObject(), *home);
    stations::setCollider(home, false);
  }
  stations::setCollider(&gameObject(), true);
}

void ProductMover::serveCooked(PlateController& plate) {
  GameObject* home = processorObject();
  if (StationProcessor* machine = processor()) {
    machine->burnProgress = -1;
    machine->DeActivateSmoke();
    machine->isEmpty = true;
    machine->isWarm = false;
    machine->isOn = false;
  }
  if (isLobisterFry || isCrab) FreeCapturedPan();
  if (home) stations::setCollider(home, true);
  plate.AddItem(gameObject(), {factoryID}, onPlateCooked);
  // Only while the hand still guides: once it is put away the kitchen stays open for the
  // level's other customers.
  if (helpingHand && stations::isTutorial()) {
    if (IngredientManager* m = stations::ingredientManager()) m->EnableCurrentIngredient();
  }
  if (helpingHand) stations::handStep();
  stations::setTint(&plate.gameObject(), engine::Color::white());
  setEnabled(false);
  plate.CheckForFinalProcess();
}

// Resets whatever processor grill points to, whereas processor() goes by isHotDog. Reflection also
// exposes it by name.
void ProductMover::FreeCapturedPan() {
  if (!grill) return;
  if (auto* g = grill->getComponent<StationProcessor>()) {
    g->DeActivateSmoke();
    g->isEmpty = true;
    g->isWarm = false;
    g->isOn = false;
  }
}

void ProductMover::manageDiscard() {
  if (!stations::pressTest(gameObject(), "overburnedIngredient")) return;
  stations::setItemInHand(true);
  target = trashBin;
  startRoutine(discardIngredient());
}

engine::Routine ProductMover::discardIngredient() {
  TrashBinController* bin = nullptr;  // the bin's lid opens while the piece hangs within its reach
  co_await stations::carryToBin(gameObject(), trashBin, minDeliveryDistance, bin);
  const bool inReach = bin != nullptr;
  GameObject* home = processorObject();
  if (inReach) {
    bin->playSfx(bin->deleteSfx);
    if (StationProcessor* machine = processor()) {
      machine->isEmpty = true;
      machine->isWarm = false;
      machine->isOn = false;
      machine->isOverburned = false;
    }
    if (home) stations::setCollider(home, true);
    engine::destroy(&gameObject());
  } else {
    // Back on its processor, still burnt: only the bin takes it.
    stations::refuse(home, "GameScene.BurntToBin");
    LookWobble::start(trashBin.get());
    target = home;
    if (home) afterMissedDiscard.apply(gameObject(), *home);
    stations::setCollider(&gameObject(), true);
  }
}
