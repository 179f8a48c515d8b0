/*
 * Helpers shared by the stations: measuring and naming, changing an item's look, handing a product
 * to a customer, showing messages and moving the tutorial on. Scene objects such as the help hand
 * and the level controller are looked up afresh on each call rather than kept. Where one is
 * missing, the helper that needs it does nothing or returns null, so a scene may leave it out.
 */
#include "stations/station_pattern.h"

#include "core/saved_keys.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace stations {

float distance(const GameObject* a, const GameObject* b) {
  // A missing object counts as very far away, so a reach test fails without a null check of its
  // own.
  if (!a || !b) return 1e9f;
  return Vec3::distance(a->transform().position(), b->transform().position());
}

std::string uniqueName(const std::string& prefix, int lo, int hi) {
  engine::Scene* scene = engine::SceneManager::activeScene();
  auto taken = [&](const std::string& n) {
    if (!scene) return false;
    for (GameObject* g : scene->objects()) {
      // An object already marked for destruction no longer holds its name, so the name can be
      // given out again while that object is still listed.
      if (!g->destroyRequested() && g->name() == n) return true;
    }
    return false;
  };
  for (int tries = 0; tries < 64; ++tries) {
    std::string n = prefix + std::to_string(engine::Random::range(lo, hi + 1));
    if (!taken(n)) return n;
  }
  // Every draw was taken (hundreds of live items): count up past the range instead.
  for (int k = hi + 1;; ++k) {
    // Counting starts just past the range: with hi 5, the first name tried here ends in 6. It ends
    // because the live objects are finite.
    std::string n = prefix + std::to_string(k);
    if (!taken(n)) return n;
  }
}

void setSprite(GameObject* g, const engine::Sprite& s) {
  if (!g) return;
  if (auto* r = g->getComponent<engine::SpriteRenderer>()) r->sprite = s;
}

void liftForCarry(GameObject* g, bool carried) {
  if (!g) return;
  g->forEachComponentInChildren<engine::SpriteRenderer>(
      [carried](engine::SpriteRenderer* r) {
        // Only these two layers are swapped, so child sprites on other layers keep theirs. A
        // sprite that started on "Carried" ends on "Item" once put down.
        if (r->sortingLayer == "Item" || r->sortingLayer == "Carried") r->sortingLayer = carried ? "Carried" : "Item";
      },
      true);
}

void setTint(GameObject* g, engine::Color c) {
  if (!g) return;
  if (auto* r = g->getComponent<engine::SpriteRenderer>()) r->color = c;
}

void setUniformScale(GameObject* g, float s) {
  if (g) g->transform().setLocalScale({s, s, s});
}

PlateController* plateOf(GameObject* g) { return g ? g->getComponent<PlateController>() : nullptr; }

// Tells apart no customer at all, none close enough, and one who took or refused the product. The
// verdict comes back through a static flag, so it must be read straight after receiveSideRequest,
// before another hand-over can overwrite it.
HandOver handOver(int productId) {
  if (!engine::findWithTag("customer")) return HandOver::NoCustomer;
  CustomerController* c = CustomerController::lastInReach(&CustomerController::isCloseEnoughToSideRequest);
  if (!c) return HandOver::NoneInReach;
  c->receiveSideRequest(0, productId);
  return CustomerController::isCorrectSideRequest ? HandOver::Accepted : HandOver::Refused;
}

// Asking also records the answer: the first call returns true and saves the key, and later calls
// return false while that key stays in the preferences. Call it only when the burn is really being
// handled.
bool firstBurnOfInstallation() {
  if (engine::Prefs::hasKey(keys::traceBinAlert)) return false;
  engine::Prefs::setInt(keys::traceBinAlert, 1);
  return true;
}

std::string localized(const std::string& key) {
  // The saved language is applied on every call, so a changed setting shows in the next text; with
  // none saved, English is used.
  engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage, "en"));
  return engine::Loc::get(key);
}

void refuse(GameObject* refuser, const std::string& key) { RefusalNote::refuse(refuser, key); }

void refuseInReach(GameObject* station, const GameObject& piece, float reach, const std::string& key) {
  // A piece exactly at the reach still counts as in reach; farther away, nothing is shown.
  if (station && distance(station, &piece) <= reach) refuse(station, key);
}

GameObject* plateUnderPointer() {
  GameObject* hit = pointerHit();
  return hit && hit->compareTag("serverPlate") ? hit : nullptr;
}

void showAlert(GameObject* source, const std::string& text) {
  if (BuyAlertController* alert = BuyAlertController::find()) alert->SetPosition(source, text);
}

HelpHandController* helpHand() {
  GameObject* g = engine::findObject("HelpHand");
  return g ? g->getComponent<HelpHandController>() : nullptr;
}

IngredientManager* ingredientManager() {
  GameObject* g = engine::findObject("GameController");
  return g ? g->getComponent<IngredientManager>() : nullptr;
}

MainGameController* levelController() {
  GameObject* g = engine::findObject("GameController");
  return g ? g->getComponent<MainGameController>() : nullptr;
}

void setHandVisible(bool on) {
  HelpHandController* hand = helpHand();
  if (!hand) return;
  // Only the sprite is switched, so the hand's object and its step count carry on while it is
  // hidden.
  if (auto* r = hand->gameObject().getComponent<engine::SpriteRenderer>()) r->setEnabled(on);
}

void tutorialStep() {
  HelpHandController* hand = helpHand();
  if (!hand || !isTutorial()) return;
  setHandVisible(true);
  // The step must advance before the manager is called, since it enables the ingredient of the
  // current step.
  hand->currentStep += 1;
  if (IngredientManager* m = ingredientManager()) m->EnableCurrentIngredient();
}

void openPurchasePanel(engine::GameObject& source, int price, const engine::Sprite& picture,
                       const std::string& purchaseName) {
  MainGameController* level = levelController();
  engine::GameObject* panelObject = level ? level->IngredientPurchasePanel.get() : nullptr;
  if (!panelObject) return;  // a kitchen without a purchase panel simply has nothing more to sell
  panelObject->setActive(true);
  if (auto* panel = panelObject->getComponent<IngredientPurchaseController>()) {
    // The source is set before the reset, so the panel never resets while still pointing at the
    // previous seller.
    panel->_source = &source;
    panel->ResetPanel(price, picture, purchaseName);
  }
}

void machineStep() {
  // Unlike handStep, which advances whenever a hand exists, this does nothing outside the
  // tutorial.
  if (!helpHand() || !isTutorial()) return;
  setHandVisible(true);
  handStep();
}

void handStep() {
  if (HelpHandController* hand = helpHand()) {
    // The count goes up first, so OnStepCompleted already sees the new step number.
    hand->currentStep += 1;
    hand->OnStepCompleted();
  }
}

}  // namespace stations
