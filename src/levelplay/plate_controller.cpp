/*
 * Runs a plate from filling to emptying: items are stacked on it and their ingredient IDs gathered
 * in deliveredProduct, a finished dish swaps its pieces for one picture, and a press starts the
 * Carry routine. While the pointer is down, Carry moves the plate and hands it to the bin and the
 * customers; on release it delivers to a customer in reach, or else goes through resetPosition.
 * The item list, the ID list, the count and the burger flags describe one content, so EmptyPlate
 * clears them together.
 */
#include "levelplay/plate_controller.h"

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/objects.h"
#include "core/pointer.h"
#include "core/saved_keys.h"
#include "engine/audio.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/look_wobble.h"
#include "levelplay/trash_bin_controller.h"

using engine::GameObject;
using engine::Vec3;

void PlateController::awake() {
  // Taken once, before anything can move the plate; both ways of returning it use this spot.
  initialPosition = transform().position();
  if (!trashbin) trashbin = engine::findWithTag("trashbin");
  canDeliverOrder = true;
  ClearPlate();
}

void PlateController::start() {
  // A second try, for a bin the search in awake did not find.
  if (!trashbin) trashbin = engine::findWithTag("trashbin");
}

void PlateController::update() {
  if (carrying_) return;
  if (!core::pressTest(gameObject(), "serverPlate") || core::itemInHand()) return;
  // An empty plate is not picked up: it says what it waits for.
  if (itemOnPlate == 0 && canDeliverOrder) {
    RefusalNote::refuse(&gameObject(), "GameScene.EmptyPlate");
    return;
  }
  // In the pause after a return an empty plate gets here too; Carry then leaves at its first
  // check.
  startRoutine(Carry());
}

// While carried, the plate and what lies on it are drawn above customers and their bubbles;
// the plate itself stays under its items.
void PlateController::LiftForCarry(bool lifted) {
  if (lifted) {
    lifted_.clear();
    for (auto* r : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
      // Layer and order are saved before they are changed, so the carry can be undone exactly.
      lifted_.push_back({r, r->sortingLayer, r->sortingOrder});
      bool own = &r->gameObject() == &gameObject();
      r->sortingLayer = "Carried";
      // With everything in one layer only the order separates plate and items: a plate at order 5
      // drops to -995, below items that keep theirs.
      if (own) r->sortingOrder -= 1000;
    }
    return;
  }
  for (auto& l : lifted_) {
    // An item destroyed by a delivery or by the bin during the carry leaves an empty reference
    // here.
    if (!l.renderer) continue;
    l.renderer->sortingLayer = l.layer;
    l.renderer->sortingOrder = l.order;
  }
  lifted_.clear();
}

engine::Routine PlateController::Carry() {
  carrying_ = true;
  LiftForCarry(true);
  while (true) {
    // Each way out of the loop is a break, so the lift is undone and carrying_ cleared below.
    if (!canDeliverOrder || itemOnPlate == 0) break;
    core::setItemInHand(true);
    if (GameObject* bin = trashbin.get()) {
      if (auto* t = bin->getComponent<TrashBinController>()) t->deliveryPlate = &gameObject();
    }
    engine::findAllWithTag("customer", customers_);
    for (GameObject* c : customers_) {
      if (auto* cc = c->getComponent<CustomerController>()) cc->deliveryPlate = &gameObject();
    }
    Vec3 p = core::pointerWorld();
    // The plate sits up and to the left of the pointer: a pointer at (2, 1) puts it at (1.5, 1.5).
    transform().setPosition({p.x - 0.5f, p.y + 0.5f, -0.5f});
    if (core::anyPointerDown()) {
      co_await engine::nextFrame();
      continue;
    }

    CustomerController* receiver = nullptr;
    engine::findAllWithTag("customer", customers_);
    for (GameObject* c : customers_) {
      auto* cc = c->getComponent<CustomerController>();
      // With several customers in reach, the last one in the list gets the plate.
      if (cc && cc->isCloseEnoughToDelivery) receiver = cc;
    }
    if (!receiver) {
      resetPosition();
      break;
    }
    receiver->receiveOrder(deliveredProduct);
    // The verdict is class-wide, so it must be read before another delivery can change it.
    if (CustomerController::isCorrectProduct) {
      // Emptied before the return, so a served dish is gone whether or not the bin is near.
      EmptyPlate();
      ClearPlate();
      resetPosition();
    } else {
      // Sent back: it shakes where it lands; the customer's bubble says what is wrong.
      ResetPlateToInitial();
      LookWobble::start(&gameObject());
    }
    break;
  }
  LiftForCarry(false);
  carrying_ = false;
}

void PlateController::AddItem(GameObject& item, const std::vector<int>& ingredientIds, const Placement& where) {
  item.setTag("deliveryQueueItem");
  core::setCollider(&item, false);
  where.apply(item, gameObject(), itemOnPlate);
  // Raised only after the item is placed, since the count is the number already there: with `at` y
  // 0.1 and `perItem` y 0.15, the third item lies at 0.1 + 2 * 0.15 = 0.4.
  itemOnPlate += 1;
  IngredientsList.emplace_back(&item);
  deliveredProduct.insert(deliveredProduct.end(), ingredientIds.begin(), ingredientIds.end());
}

// Only the drawing stops: the items stay counted and listed, so the plate can still be carried and
// EmptyPlate still destroys them.
void PlateController::HideItemSprites() {
  for (auto& item : IngredientsList) {
    if (!item) continue;
    for (auto* r : item->getComponentsInChildren<engine::SpriteRenderer>(true)) r->setEnabled(false);
  }
}

void PlateController::CheckForFinalProcess() {
  const core::Catalogue* theme = core::Catalogue::current();
  const core::PlateLook look = theme ? theme->plateLook : core::PlateLook::None;
  if (look == core::PlateLook::Burgers) {
    auto show = [](const engine::Ref<GameObject>& g) {
      if (g) g->setActive(true);
    };
    if (deliveredProduct == vegBurgerIngrIds) {
      HideItemSprites();
      show(veg_BurgerToShow);
      traceBinMasGivenVeg = true;
    }
    if (deliveredProduct == eggBurgerIngrIds) {
      HideItemSprites();
      show(egg_BurgerToShow);
      // The egg burger is a burger too (non-veg, as its mark says): without its flag a finished
      // one was taken for a wrong burger and its alert shown.
      traceBinMasGivenNonVeg = true;
    }
    if (deliveredProduct == chickenBurgerIngrIds) {
      HideItemSprites();
      show(chicken_BurgerToShow);
      traceBinMasGivenNonVeg = true;
    }
    // The flags last until EmptyPlate, so a plate recognised at a shorter length raises no alert
    // on reaching five IDs.
    if (deliveredProduct.size() == 5 && !traceBinMasGivenVeg && !traceBinMasGivenNonVeg) ClearPlateAlert();
  } else if (look == core::PlateLook::Sandwich) {
    // The sandwich needs the full number of IDs, each found in its list, in whatever order they
    // were added.
    if (deliveredProduct.size() != SandwitchIngredId.size()) return;
    for (int id : deliveredProduct) {
      if (std::find(SandwitchIngredId.begin(), SandwitchIngredId.end(), id) == SandwitchIngredId.end()) return;
    }
    HideItemSprites();
    // The pieces give way to the finished sandwich: a plate hiding them all would look empty.
    if (sandwich_ToShow) sandwich_ToShow->setActive(true);
  }
}

// Touches the pictures only; dropping the content as well takes EmptyPlate beside it.
void PlateController::ClearPlate() {
  for (auto* g : {veg_BurgerToShow.get(), egg_BurgerToShow.get(), chicken_BurgerToShow.get(), sandwich_ToShow.get()}) {
    if (g) g->setActive(false);
  }
}

void PlateController::ResetPlateToInitial() { transform().setPosition(initialPosition); }

void PlateController::EmptyPlate() {
  for (auto& item : IngredientsList) {
    if (item) engine::destroy(item.get());
  }
  IngredientsList.clear();
  deliveredProduct.clear();
  itemOnPlate = 0;
  traceBinMasGivenVeg = false;
  traceBinMasGivenNonVeg = false;
}

void PlateController::resetPosition() {
  auto* bin = trashbin ? trashbin->getComponent<TrashBinController>() : nullptr;
  // The tutorial's dish is never thrown away: the bin says it is to be served.
  if (bin && bin->isCloseEnoughToTrashbin && core::isTutorial())
    RefusalNote::refuse(trashbin.get(), "GameScene.ServeFirst");
  // In a tutorial this is skipped and the plate goes home with its content.
  if (bin && bin->isCloseEnoughToTrashbin && !core::isTutorial()) {
    if (trashSfx && Globals::isSoundOn) {
      auto* src = getComponent<engine::AudioSource>();
      if (src && !src->isPlaying()) {
        src->clip = trashSfx;
        src->play();
      }
    }
    EmptyPlate();
    ClearPlate();
  }
  transform().setPosition(initialPosition);
  // Turned off before the routine that turns it on again; until then a press cannot carry a plate.
  canDeliverOrder = false;
  startRoutine(ReArmDelivery());
}

engine::Routine PlateController::ReArmDelivery() {
  co_await engine::seconds(0.25);
  canDeliverOrder = true;
}

void PlateController::ClearPlateAlert() {
  std::string text = engine::Loc::get("GameScene.WorngBurgerAlert");
  int shown = engine::Prefs::getInt(keys::clearPlateAlertCount);
  // The count is kept in the saved preferences, so the limit spans levels: counts 0 to 3 show the
  // hint, four times in all, and a stored 4 ends it.
  if (shown > 3) return;
  if (BuyAlertController* alert = BuyAlertController::find()) {
    alert->gameObject().setActive(true);
    alert->SetPosition(&gameObject(), text);
  }
  engine::Prefs::setInt(keys::clearPlateAlertCount, shown + 1);
}
