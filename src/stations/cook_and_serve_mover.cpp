#include "stations/cook_and_serve_mover.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "stations/grill_controller.h"
#include "stations/station_pattern.h"

using engine::GameObject;
using engine::Vec3;

void CookAndServeMover::awake() {
  if (scalesOnCreation()) transform().setLocalScale({0.5f, 0.5f, 0.5f});
  initScale = transform().localScale();
  processorMachine = engine::findWithTag("grill");
  serverPlate = engine::findWithTag("serverPlate");
  trashBin = engine::findWithTag("trashbin");
  helpingHand = engine::findObject("HelpHand");
}

GrillController* CookAndServeMover::grill() const {
  return _parent ? _parent->getComponent<GrillController>() : nullptr;
}

void CookAndServeMover::update() {
  if (gameObject().destroyRequested()) return;
  if (stations::buttonHeld() && !isProcessed && !isProcessing) {
    stations::setItemInHand(true);
    UpDateTarget();
    FollowFinger();
  } else if (!stations::anyPointerDown() && isDragging && !isProcessing) {
    CheckForCorrectPlacementOnProcessor();
    return;
  }
  if (isProcessed && !isOverburned && stations::buttonHeld()) FollowToPlate();
  if (isProcessed && isOverburned && !stations::itemInHand()) manageDiscard();
}

void CookAndServeMover::UpDateTarget() {
  GameObject* hit = stations::pointerHit();
  if (!hit) return;
  if (hit->compareTag("grill") && !isProcessed) {
    target = hit;
    processorMachine = hit;
  } else if (hit->compareTag("serverPlate") && isProcessed) {
    target = hit;
    serverPlate = hit;
  }
}

void CookAndServeMover::FollowFinger() {
  isDragging = true;
  transform().setPosition(stations::carriedAt(-0.8f, 0.8f, -0.5f));
  transform().setLocalScale(initScale * 1.5f);
  stations::setCollider(&gameObject(), false);
  stations::liftForCarry(&gameObject(), true);
}

void CookAndServeMover::CheckForCorrectPlacementOnProcessor() {
  isDragging = false;
  isProcessing = false;
  transform().setLocalScale(initScale);
  stations::liftForCarry(&gameObject(), false);
  stations::setItemInHand(false);
  GameObject* machine = processorMachine.get();
  GrillController* g = machine ? machine->getComponent<GrillController>() : nullptr;
  // Strictly closer than the reach: an item exactly at the edge is not on the grill.
  if (g && g->isEmpty && stations::distance(machine, &gameObject()) < minDeliveryDistance) {
    _parent = machine;
    stations::setCollider(&gameObject(), false);
    startRoutine(processThis());
  } else {
    stations::addWaste(-1);
    engine::destroy(&gameObject());
  }
}

engine::Routine CookAndServeMover::processThis() {
  const float cookTime = GrillController::grillTimer;
  GrillController* g = grill();
  if (!g) co_return;
  stations::addWaste(1);
  g->isOn = true;
  if (clearsGrillBurn()) g->isOverburned = false;
  g->isEmpty = false;
  if (claimsGrill()) g->currentObject = &gameObject();
  g->ActivateSmoke();
  g->playSfx(frySound);
  if (std::string tag = rawTagOnGrill(); !tag.empty()) gameObject().setTag(tag);
  PlaceToPan();
  onPlacedOnGrill();
  isProcessing = true;
  // The spiced families wait raw on the grill until the spice starts their final cooking; only
  // the others show their cooking now.
  const bool cooksNow = cooksWithoutSpice();
  if (cooksNow) g->cookProgress = 0;
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime() / cookTime;
    if (GrillController* now = grill(); now && cooksNow) now->cookProgress = std::min(t, 1.0f);
  }
  if (cooksNow) OnProcessCompleted();
}

void CookAndServeMover::onPlacedOnGrill() { stations::tutorialStep(); }

void CookAndServeMover::OnSpiceMixed() {
  if (stations::isTutorial() && stations::helpHand()) {
    stations::setHandVisible(false);
    if (auto* m = stations::ingredientManager()) m->DesableAllIngredient();
  }
  startRoutine(OnSpiceMix());
}

engine::Routine CookAndServeMover::OnSpiceMix() {
  const float cookTime = GrillController::grillTimer;
  if (GrillController* g = grill()) {
    g->ActivateSmoke();
    g->cookProgress = 0;
  }
  float t = 0;
  while (t < 1) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime() / cookTime;
    if (GrillController* g = grill()) g->cookProgress = std::min(t, 1.0f);
  }
  OnProcessCompleted();
}

void CookAndServeMover::OnProcessCompleted() {
  GrillController* g = grill();
  if (g) {
    g->DeActivateSmoke();
    g->cookProgress = -1;
  }
  state = 1;
  if (stateSprite.size() > 1) stations::setSprite(&gameObject(), stateSprite[1]);
  stations::setUniformScale(&gameObject(), cookedScale());
  isProcessed = true;
  gameObject().setTag("ingredient");
  if (spice) engine::destroy(spice.get());
  // A press must find the piece, not the grill under it.
  stations::setCollider(&gameObject(), true);
  if (g) stations::setCollider(&g->gameObject(), false);
  stations::tutorialStep();
  if (g) g->playSfx(cookedSound);
  startRoutine(ProcessBurning());
}

engine::Routine CookAndServeMover::ProcessBurning() {
  if (stations::isTutorial()) co_return;
  float progress = 0;
  while (progress < 1) {
    // Carrying anything stands every burn still.
    if (!stations::itemInHand()) progress += engine::Time::deltaTime() * 0.25f;
    showBurnCountdown(progress);
    co_await engine::nextFrame();
  }
  showBurnCountdown(-1);
  if (gameObject().compareTag("deliveryQueueItem") || stations::itemInHand()) co_return;
  burn();
}

void CookAndServeMover::showBurnCountdown(float progress) {
  GrillController* g = grill();
  // Only while the piece still lies on its grill.
  if (!g || transform().parentObject() != &g->gameObject() || gameObject().compareTag("deliveryQueueItem")) return;
  g->burnProgress = progress < 0 ? -1 : std::min(progress, 1.0f);
}

void CookAndServeMover::burn() {
  isProcessing = false;
  isProcessed = true;
  isOverburned = true;
  GrillController* g = grill();
  if (g) g->playSfx(burnSound);
  if (stations::firstBurnOfInstallation()) ShowBurnAlert();
  if (burnSprite) stations::setSprite(&gameObject(), burnSprite);
  if (burntScale() > 0) stations::setUniformScale(&gameObject(), burntScale());
  if (g) {
    g->isEmpty = false;
    g->isWarm = false;
    g->isOn = true;
    g->isOverburned = true;
  }
  gameObject().setTag("overburnedIngredient");
  target = trashBin;
}

void CookAndServeMover::ShowBurnAlert() {
  stations::setCollider(&gameObject(), true);
  // The same localised text as burger pieces: a fixed English line would show in every language.
  stations::showAlert(&gameObject(), stations::localized("GameScene.BurnAlert"));
}

void CookAndServeMover::FollowToPlate() {
  if (!stations::pressTest(gameObject(), "ingredient") || stations::itemInHand()) return;
  stations::setItemInHand(true);
  target = serverPlate;
  stations::setCollider(&gameObject(), false);
  stations::liftForCarry(&gameObject(), true);
  startRoutine(followInputTimeIndependent());
}

engine::Routine CookAndServeMover::followInputTimeIndependent() {
  while (stations::itemInHand() || (target && target == serverPlate)) {
    UpDateTarget();
    transform().setPosition(stations::carriedAt(-0.5f, 0.5f, -1.0f));
    float d = stations::distance(target.get(), &gameObject());
    if (stations::anyPointerDown()) {
      co_await engine::nextFrame();
      continue;
    }
    stations::liftForCarry(&gameObject(), false);
    PlateController* plate = stations::plateOf(target.get());
    // At most the reach: an item exactly at the edge of a plate is served.
    if (plate && d <= minDeliveryDistance && plateAccepts(*plate)) {
      serveOnto(*plate);
    } else {
      stations::setCollider(&gameObject(), true);
      PlaceToPan();
    }
    co_return;
  }
}

bool CookAndServeMover::plateAccepts(const PlateController& plate) const { return plate.deliveredProduct.empty(); }

void CookAndServeMover::serveOnto(PlateController& plate) { serveCommon(plate); }

void CookAndServeMover::serveCommon(PlateController& plate) {
  GrillController* g = grill();
  if (g) {
    stations::setCollider(&g->gameObject(), true);
    g->burnProgress = -1;
  }
  plate.AddItem(gameObject(), plateIds(), Placement{{0, 0, -0.2f}});
  if (g) {
    g->isEmpty = true;
    g->isOn = false;
    if (g->currentObject == &gameObject()) g->currentObject = nullptr;
  }
  stations::tutorialStep();
}

void CookAndServeMover::PlaceToPan() {
  if (_parent) stations::attach(&gameObject(), _parent.get(), placeOnGrill());
}

void CookAndServeMover::manageDiscard() {
  if (!stations::pressTest(gameObject(), "overburnedIngredient")) return;
  stations::setItemInHand(true);
  target = trashBin;
  stations::liftForCarry(&gameObject(), true);
  startRoutine(discardIngredient());
}

engine::Routine CookAndServeMover::discardIngredient() {
  while (stations::itemInHand() || (target && target == trashBin)) {
    transform().setPosition(stations::carriedAt(0, 0, -1.0f));
    TrashBinController* bin = trashBin ? trashBin->getComponent<TrashBinController>() : nullptr;
    float d = stations::distance(trashBin.get(), &gameObject());
    bool inReach = bin && d <= minDeliveryDistance;
    if (bin) bin->updateDoorState(inReach ? 1 : 0);
    if (stations::anyPointerDown()) {
      co_await engine::nextFrame();
      continue;
    }
    stations::liftForCarry(&gameObject(), false);
    GrillController* g = grill();
    if (inReach) {
      bin->playSfx(bin->deleteSfx);
      if (g) {
        g->isEmpty = true;
        g->isWarm = false;
        g->isOn = false;
        g->isOverburned = false;
        stations::setCollider(&g->gameObject(), true);
      }
      // The waste counter keeps the piece: it was wasted.
      engine::destroy(&gameObject());
    } else {
      // Back on its grill, still burnt; the grill stays blocked until it is thrown away.
      target = _parent;
      if (_parent) stations::attach(&gameObject(), _parent.get(), placeAfterMissedDiscard());
      stations::setCollider(&gameObject(), true);
    }
    co_return;
  }
}
