#include "stations/product_mover.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/globals.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "stations/grill_controller.h"
#include "stations/hot_dog_pan_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/station_pattern.h"

using engine::GameObject;
using engine::Vec3;

namespace {

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

ProductMover::Kind ProductMover::kind() const {
  if (isHotDog) return Kind::HotDog;
  if (isEgg) return Kind::Egg;
  if (isLobisterFry) return Kind::LobsterFry;
  if (isFish) return Kind::Fish;
  if (isCrab) return Kind::Crab;
  if (isRohu) return Kind::Rohu;
  if (isLobsterBoil) return Kind::LobsterBoil;
  if (isLeaf) return Kind::Leaf;
  if (isOnion) return Kind::Onion;
  if (isLemon) return Kind::Lemon;
  return Kind::Stacked;
}

ProductMover::Placement ProductMover::placementFor(Kind k, Column c, int n, int theme) {
  const float fn = static_cast<float>(n);
  const float base = theme == 3 ? 0.14f : 0.1f;
  const Placement stackedRaw{{0, base + 0.15f * fn, -0.05f * (fn + 1)}};
  const Placement stackedCooked{{0, 0.1f + 0.15f * fn, -0.05f * (fn + 1)}};
  const Placement onGrill{{-0.084f, -0.17f, -0.01f}};
  switch (k) {
    case Kind::HotDog:
      if (c == Column::PlateUncooked) return stackedRaw;
      if (c == Column::PlateCooked) return {{0, 0, -fn / 10 - 0.05f}};
      return {{0, 0, -0.1f}};
    case Kind::Egg:
      if (c == Column::OnProcessor) return onGrill;
      if (c == Column::PlateUncooked) return stackedRaw;
      if (c == Column::PlateCooked) return stackedCooked;
      return {{-0.084f, -0.106f, -0.01f}};
    case Kind::LobsterFry:
      if (c == Column::PlateUncooked) return stackedRaw;
      if (c == Column::PlateCooked) return {{-0.37f, 0.25f, -0.22f}, 0.5f};
      if (c == Column::OnProcessor) return {{-0.21f, 0.224f, -0.1f}, 0.3f};
      return {{-0.21f, 0.224f, -0.1f}};
    case Kind::Fish:
      if (c == Column::PlateUncooked) return stackedRaw;
      if (c == Column::PlateCooked) return {{0.33f, 0.06f, -0.24f}, 1};
      if (c == Column::MissedDiscard) return {{-0.15f, 0.18f, -0.1f}};
      return {{-0.15f, 0.15f, -0.1f}};
    case Kind::Crab:
      if (c == Column::PlateUncooked) return stackedRaw;
      if (c == Column::PlateCooked) return {{0.134f, -0.125f, -0.26f}, 0.5f};
      return {{-0.2f, 0.15f, -0.1f}};
    case Kind::Rohu:
      if (c == Column::PlateUncooked || c == Column::PlateCooked) return {{-0.23f, 0.15f, -0.25f}, 0.35f};
      return {{-0.06f, 0.3f, -0.1f}, 0.3f};
    case Kind::LobsterBoil:
      if (c == Column::PlateUncooked) return stackedRaw;
      if (c == Column::PlateCooked) return {{0.1f, 0, -0.23f}, 0.6f};
      return {{-0.15f, 0.35f, -0.1f}, 0.4f};  // it never burns, so never comes back from the bin
    case Kind::Leaf:
      if (c == Column::PlateUncooked) return {{-0.05f, 0.15f, -0.21f}, 0.6f};
      break;
    case Kind::Onion:
      if (c == Column::PlateUncooked) return {{0.27f, -0.2f, -0.28f}, 0.8f};
      break;
    case Kind::Lemon:
      if (c == Column::PlateUncooked) return {{0.6f, 0.1f, -0.28f}, 0.3f};
      break;
    case Kind::Stacked:
      break;
  }
  // The burger-type ingredients (and garnishes in a column they never reach).
  if (c == Column::PlateUncooked) return stackedRaw;
  if (c == Column::PlateCooked) return stackedCooked;
  return onGrill;
}

void ProductMover::start() {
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
  bool down = stations::anyPointerDown();
  if (stations::buttonHeld() && canGetDragged) {
    followInputPosition();
    UpDateTarget();
  }
  if (!down) stations::setItemInHand(false);
  if (!down && !isFinished) {
    canGetDragged = false;
    transform().setLocalScale(initScale);
    stations::liftForCarry(&gameObject(), false);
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

void ProductMover::followInputPosition() {
  transform().setPosition(stations::carriedAt(-0.2f, 0.2f, -0.9f));
  transform().setLocalScale(initScale * 1.5f);
  stations::liftForCarry(&gameObject(), true);
}

void ProductMover::UpDateTarget() {
  GameObject* hit = stations::pointerHit();
  if (!hit) return;
  if (needsProcess && !isProcessed) {
    // A raw ingredient only aims at its own kind of processor.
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

void ProductMover::useStock() {
  if (_parent) _parent->OnItemUsed();
  stations::addWaste(1);
}

void ProductMover::placeBy(GameObject* parent, Column column, int n) {
  Placement p = placementFor(kind(), column, n, Globals::currentTheme);
  stations::attach(&gameObject(), parent, p.local);
  if (p.scale > 0) stations::setUniformScale(&gameObject(), p.scale);
}

void ProductMover::checkCorrectPlacement() {
  GameObject* plateObject = serverPlate.get();
  PlateController* plate = stations::plateOf(plateObject);
  if (!plate || stations::distance(plateObject, &gameObject()) >= 2 || contains(plate->deliveredProduct, factoryID)) {
    // Refused: nothing was taken from the dispenser yet, so stock and waste stay as they are.
    engine::destroy(&gameObject());
    isFinished = true;
    return;
  }
  CheckForAcceptance();  // only for choosing the dish: an uncooked part is always taken
  const int n = plate->itemOnPlate;
  useStock();
  gameObject().setTag("deliveryQueueItem");
  stations::setCollider(&gameObject(), false);
  placeBy(plateObject, Column::PlateUncooked, n);
  plate->itemOnPlate += 1;
  plate->IngredientsList.push_back(&gameObject());
  plate->deliveredProduct.push_back(factoryID);
  if (helpingHand) stations::handStep();
  // Only while the hand still guides: once it is put away the kitchen stays open for the
  // level's other customers.
  if (helpingHand && stations::isTutorial()) {
    if (IngredientManager* m = stations::ingredientManager()) m->EnableCurrentIngredient();
  }
  stations::setTint(plateObject, engine::Color::white());
  if (gameObject().name() == "Sauce") {
    transform().setLocalPosition({0, 0, -0.05f * static_cast<float>(n + 2)});
    transform().setLocalEulerAngles({0, 0, 0});
    if (beforeAfterMat.size() > 1) stations::setSprite(&gameObject(), beforeAfterMat[1]);
  }
  setEnabled(false);
  plate->CheckForFinalProcess();
  isFinished = true;
}

GameObject* ProductMover::processorObject() const { return isHotDog ? HotDogGrill.get() : grill.get(); }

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
    engine::destroy(&gameObject());
    return;
  }
  if (stations::distance(machineObject, &gameObject()) >= 2) {
    engine::destroy(&gameObject());
    return;
  }
  useStock();
  placeBy(machineObject, Column::OnProcessor, 0);
  if (isEgg && beforeAfterSprt.size() > 1) stations::setSprite(&gameObject(), beforeAfterSprt[1]);
  Kind k = kind();
  if (k == Kind::HotDog || k == Kind::Egg || k == Kind::Stacked)
    stations::setTint(machineObject, engine::Color::white());
  startRoutine(processRawIngredient());
}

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
    if (StationProcessor* m = processor()) m->cookProgress = std::min(progress, 1.0f);
  }
  machine = processor();
  if (!machine) co_return;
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
  gameObject().setTag("ingredient");
  std::string base = gameObject().name();
  if (base.size() >= 4) base.resize(base.size() - 4);  // the dispenser's "-RAW"
  gameObject().setName(stations::uniqueName(base + "_", 1, 999));
  if (beforeAfterSprt.size() > 1) stations::setSprite(&gameObject(), beforeAfterSprt[1]);
  target = serverPlate;

  if (stations::isTutorial()) co_return;
  float warm = 0;
  while (warm < 1) {
    if (!stations::itemInHand()) warm += engine::Time::deltaTime() / warmTime;
    if (!needsBoil) showBurnCountdown(warm);
    co_await engine::nextFrame();
  }
  showBurnCountdown(-1);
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
    machine->isEmpty = false;
    machine->isWarm = false;
    machine->isOn = true;
    machine->isOverburned = true;
  }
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
  stations::liftForCarry(&gameObject(), true);
  startRoutine(followInputTimeIndependent());
}

void ProductMover::SecondGragTarget() {
  GameObject* plate = engine::findWithTag("serverPlate");
  if (GameObject* hit = stations::pointerHit(); hit && hit->compareTag("serverPlate")) plate = hit;
  serverPlate = plate;
  target = plate;
}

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
  while (stations::itemInHand() || (target && stations::plateOf(target.get()))) {
    SecondGragTarget();
    transform().setPosition(stations::carriedAt(-0.5f, 0.5f, -1.0f));
    if (stations::anyPointerDown()) {
      co_await engine::nextFrame();
      continue;
    }
    stations::liftForCarry(&gameObject(), false);
    PlateController* plate = stations::plateOf(target.get());
    if (plate && stations::distance(target.get(), &gameObject()) <= 2 &&
        !contains(plate->deliveredProduct, factoryID) && CheckForAcceptance()) {
      serveCooked(*plate);
      co_return;
    }
    // Missed, or the plate does not take it: back on its processor, still cooked and warm.
    GameObject* home = processorObject();
    target = home;
    if (home) {
      placeBy(home, Column::MissedServe, 0);
      stations::setCollider(home, false);
    }
    stations::setCollider(&gameObject(), true);
    co_return;
  }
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
  gameObject().setTag("deliveryQueueItem");
  stations::setCollider(&gameObject(), false);
  if (home) stations::setCollider(home, true);
  const int n = plate.itemOnPlate;
  placeBy(&plate.gameObject(), Column::PlateCooked, n);
  plate.itemOnPlate += 1;
  plate.IngredientsList.push_back(&gameObject());
  plate.deliveredProduct.push_back(factoryID);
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
  stations::liftForCarry(&gameObject(), true);
  startRoutine(discardIngredient());
}

engine::Routine ProductMover::discardIngredient() {
  while (stations::itemInHand() || (target && target == trashBin)) {
    transform().setPosition(stations::carriedAt(0, 0, -1.0f));
    TrashBinController* bin = trashBin ? trashBin->getComponent<TrashBinController>() : nullptr;
    bool inReach = bin && stations::distance(trashBin.get(), &gameObject()) <= minDeliveryDistance;
    if (bin) bin->updateDoorState(inReach ? 1 : 0);
    if (stations::anyPointerDown()) {
      co_await engine::nextFrame();
      continue;
    }
    stations::liftForCarry(&gameObject(), false);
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
      target = home;
      if (home) placeBy(home, Column::MissedDiscard, 0);
      stations::setCollider(&gameObject(), true);
    }
    co_return;
  }
}
