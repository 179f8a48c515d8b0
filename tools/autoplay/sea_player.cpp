/*
 * Chooses the player's next pointer action on a beach level and stops as soon as one is accepted.
 * decide() first deals with a finished game, pop-ups, slowed time and the tutorial hand, then
 * throws out burned food, then tries dishes and finally side items. Nothing about the stations is
 * remembered here: the helpers look up scene objects by tag on each call and read their
 * components. The link between a plate and its order is kept outside these functions, set by
 * assignPlates and read back by plate name through jobOf. Within each stage the order of the loops
 * is the order of priority.
 */
#include "autoplay/sea_player.h"

#include <algorithm>
#include <cmath>

#include "app/harness.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/coffee_maker_controller.h"
#include "stations/grill_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/juice_mover.h"
#include "stations/popcorn_main.h"
#include "stations/popcorn_mover.h"
#include "stations/product_mover.h"
#include "stations/side_request_factory.h"
#include "stations/side_request_mover.h"
#include "stations/tea_cup_mover.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace autoplay {

namespace {

constexpr int kFps = 50;
using Order = OrderEntry;

// The beach's side items by product ID, and its seafood: which ingredient IDs cook, and where.
constexpr int kCoconut = 2, kPopcorn = 3, kSlush = 5, kJuice = 8, kWatermelon = 9, kTea = 10;
bool grilled(int id) { return id == 1 || id == 2 || id == 3 || id == 5; }
bool boiled(int id) { return id == 4; }
// An ID for which this is false counts as garnish and goes straight from its source to the plate.
bool cooks(int id) { return grilled(id) || boiled(id); }

Vec3 pos(const GameObject* g) { return g->transform().position(); }
// Depth is left out, so two objects drawn at different z but the same spot are at distance 0.
float dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Accepts null, so the result of a lookup by name can be passed in unchecked.
bool shown(const GameObject* g) { return g && g->activeInHierarchy(); }

// Whether the pieces `on` a plate can all belong to `recipe` (any order, each once).
bool fits(const std::vector<int>& on, const std::vector<int>& wanted) {
  // Works on a copy, because each match is struck out so that it cannot count twice. With wanted
  // {1, 6}, a plate of {6} fits, but {1, 1} does not: the second 1 finds nothing left. An empty
  // plate fits every recipe.
  std::vector<int> recipe = wanted;
  for (int id : on) {
    auto it = std::find(recipe.begin(), recipe.end(), id);
    if (it == recipe.end()) return false;
    recipe.erase(it);
  }
  return true;
}
// What the recipe still lacks, in recipe order: {6, 1, 7} with 1 on the plate leaves {6, 7}. A
// piece the recipe does not know is ignored here, so whether the plate is usable at all must be
// asked of fits.
std::vector<int> missing(const std::vector<int>& on, std::vector<int> recipe) {
  for (int id : on) {
    auto it = std::find(recipe.begin(), recipe.end(), id);
    if (it != recipe.end()) recipe.erase(it);
  }
  return recipe;
}

// The customer's needs are stored one lower than the product IDs used here: a stored 1 becomes 2,
// the coconut.
int productOf(const Order& o) { return o.customer->customerNeeds[static_cast<size_t>(o.entry)] + 1; }

// Seafood lying on a grill or in the pot: cooking, or cooked and free to be picked up.
struct Piece {
  GameObject* obj;
  int id;
  bool ready;
};
std::vector<Piece> pieces() {
  std::vector<Piece> out;
  for (const char* tag : {"ingredient", "rawIngredient"}) {
    for (GameObject* g : engine::findAllWithTag(tag)) {
      auto* m = g->getComponent<ProductMover>();
      // A burned piece must not count as supply, or no replacement would be cooked for it.
      if (!m || m->isOverburned || !g->transform().parentObject()) continue;
      // Being processed is not enough: the piece must also carry the "ingredient" tag. One that is
      // processed but still tagged raw is listed only while it is processing.
      bool ready = m->isProcessed && g->compareTag("ingredient");
      if (ready || m->isProcessing) out.push_back({g, m->factoryID, ready});
    }
  }
  return out;
}

// Where a piece comes from: its ice box (stocked) or its bowl.
struct Source {
  GameObject* obj = nullptr;
  bool empty = false;
  bool busy = false;
};
// The first visible match wins, and obj stays null when there is none. A SideRequestFactory source
// keeps empty and busy false, so it is never bought or waited for.
Source sourceOf(int id) {
  Source s;
  for (GameObject* g : engine::findAllWithTag("ingredient")) {
    if (!shown(g)) continue;
    if (auto* d = g->getComponent<IngredientsController>(); d && d->factoryID == id) {
      s.obj = g;
      s.empty = d->availableItemsCount <= 0;
      s.busy = !d->canCreate;
      return s;
    }
    if (auto* f = g->getComponent<SideRequestFactory>(); f && f->id == id) {
      s.obj = g;
      return s;
    }
  }
  return s;
}

// Any ID that is not boiled is sent to a grill, so callers pass only IDs that cook. Null means
// that every station of that kind is hidden, occupied or burned.
GameObject* freeProcessor(int id) {
  for (GameObject* g : engine::findAllWithTag(boiled(id) ? "BoilMachine" : "grill")) {
    auto* p = g->getComponent<GrillController>();
    if (shown(g) && p && p->isEmpty && !p->isOverburned) return g;
  }
  return nullptr;
}

// Side items standing ready (at rest, not carried) for a product, and those on their way.
std::vector<GameObject*> readySides(int product) {
  std::vector<GameObject*> out;
  for (GameObject* g : engine::findAllWithTag(product == kTea ? "teacup" : "sideRequest")) {
    // An item already due for destruction would inflate the supply and hold back its replacement.
    if (!shown(g) || g->destroyRequested()) continue;
    bool ready = false;
    switch (product) {
      case kCoconut:
      case kWatermelon:
        // Coconuts and watermelons share one component and tag, so the product ID has to tell them
        // apart.
        if (auto* s = g->getComponent<DirectDeliveryItem>()) ready = s->productId == product;
        break;
      case kPopcorn:
        if (auto* p = g->getComponent<PopCornMover>()) ready = p->isReadyToServe;
        break;
      case kSlush:
        if (auto* m = g->getComponent<SideRequestMover>()) ready = m->isProcessed && m->originalReqId == product;
        break;
      case kJuice:
        if (auto* j = g->getComponent<JuiceMover>()) ready = j->isProcessed;
        break;
      case kTea:
        if (auto* t = g->getComponent<TeaCupMover>()) ready = t->isReady;
        break;
    }
    if (ready) out.push_back(g);
  }
  return out;
}
// Coconut, watermelon and tea always give 0 here, so their supply is just what stands ready.
// Popcorn in the making already has the "sideRequest" tag, while slush and juice are looked for
// under the raw tag and count once processing has begun.
int sidesOnTheirWay(int product) {
  int n = 0;
  if (product == kPopcorn) {
    for (GameObject* g : engine::findAllWithTag("sideRequest"))
      if (auto* p = g->getComponent<PopCornMover>(); p && !p->isReadyToServe) ++n;
  }
  if (product == kSlush) {
    for (GameObject* g : engine::findAllWithTag("rawSideRequest"))
      if (auto* m = g->getComponent<SideRequestMover>(); m && m->isProcessing) ++n;
  }
  if (product == kJuice) {
    for (GameObject* g : engine::findAllWithTag("rawSideRequest"))
      if (auto* j = g->getComponent<JuiceMover>(); j && j->isProcessing) ++n;
  }
  return n;
}

}  // namespace

bool SeaPlayer::act(const std::string& key, Vec3 from, Vec3 to, int hold) { return tryDrag(key, from, to, hold); }

bool SeaPlayer::tap(const std::string& key, Vec3 at) { return tryTap(key, at); }

// In a tutorial only the step's own dispenser can be pressed: the player does what the hand
// shows, and waits while it hides (a station at work).
bool SeaPlayer::followHand() {
  GameObject* handObject = h_.find("HelpHand");
  auto* hand = handObject ? handObject->getComponent<HelpHandController>() : nullptr;
  auto* r = handObject ? handObject->getComponent<engine::SpriteRenderer>() : nullptr;
  auto* path = handObject ? handObject->getComponent<engine::TweenPosition>() : nullptr;
  // False here ends the turn without any action, since decide() returns this result directly while
  // the tutorial hand is active.
  if (!hand || !r || !r->enabled() || !path) return false;
  GameObject* space = handObject->transform().parentObject();
  auto world = [&](Vec3 local) {
    // The tween's ends are in the space of the hand's parent, so the fingertip offset is added
    // before the parent's matrix is applied.
    local = local + hand->fingertipOffset();
    return space ? space->transform().worldMatrix().point(local) : local;
  };
  Vec3 from = world(path->from), to = world(path->to);
  int hold = 0;
  auto* mgc = h_.find("GameController")->getComponent<MainGameController>();
  const Vec3 seat = mgc->seatPositions.at(1);
  // A drag ending within 1.5 units of the seat is taken as meant for its customer.
  if (dist(to, seat) < 1.5f) {
    // The customer at seat 1 must be seated: one still walking in refuses.
    GameObject* seated = nullptr;
    for (GameObject* g : engine::findAllWithTag("customer")) {
      auto* c = g->getComponent<CustomerController>();
      // This looks at customers at every seat: anyone who can neither receive yet nor is leaving
      // makes the hand's drag wait.
      if (!c->isAbleToRecieve && !c->isLeaving) return false;
      // Compares x only, so a customer standing higher or lower than the seat point still matches.
      if (std::abs(pos(g).x - seat.x) < 0.3f) seated = g;
    }
    if (seated) to = pos(seated);
  }
  // Over a tea cup the pot pours only while it is held there.
  for (GameObject* g : engine::findAllWithTag("teacup")) {
    auto* cup = g->getComponent<TeaCupMover>();
    // The hold shrinks by what the cup already has: at a fillingCount of 100 it is 205.
    if (cup && !cup->isReady && dist(pos(g), to) < 0.3f) hold = 305 - static_cast<int>(cup->fillingCount);
  }
  return act("hand:" + std::to_string(hand->currentStep), from, to, hold);
}

bool SeaPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  // Comes before the time check, so that a pop-up can still be answered while time is stopped.
  if (answerPopUps("SeaPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;
  GameObject* handObject = h_.find("HelpHand");
  if (HelpHandController::isThisTutorial && handObject && handObject->activeSelf()) return followHand();

  GameObject* bin = engine::findWithTag("trashbin");
  for (GameObject* g : engine::findAllWithTag("overburnedIngredient")) {
    if (bin && act("bin:" + g->name(), pos(g), pos(bin))) {
      // Counted only once the drag has been accepted.
      ++trashed_;
      return true;
    }
  }
  std::vector<Order> orders = openOrderEntries();
  // Least patience first, so the loops over orders that follow reach the most urgent customer
  // first.
  std::sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.patience < b.patience; });
  keepToOneOrder(orders);
  // Side items get a turn only when no plate or seafood action was possible.
  if (platesAndSeafood(orders)) return true;
  return serveOrMakeSides(orders);
}

bool SeaPlayer::serveOrMakeSides(const std::vector<Order>& orders) {
  std::map<int, int> demand;
  for (const Order& o : orders) {
    // No new side is made for a customer with less than 3 patience left, though one that is
    // already ready is still offered to them below.
    if (o.recipe.empty() && o.patience >= 3) demand[productOf(o)] += 1;
  }
  // Ready ones first, to the least patient customer who wants one.
  for (const Order& o : orders) {
    if (!o.recipe.empty()) continue;
    std::vector<GameObject*> ready = readySides(productOf(o));
    if (!ready.empty() && act("serve:" + ready.front()->name() + ">" + o.customer->gameObject().name(),
                              pos(ready.front()), dropPoint(pos(ready.front()), pos(&o.customer->gameObject()))))
      return true;
  }
  // Then one more made where fewer are ready or on their way than are wanted.
  for (const auto& [product, wanted] : demand) {
    // With 2 wanted, 1 ready and 0 on the way, supply is 1 and one more is started. The count is
    // taken afresh on the next call, so a shortage is filled one item at a time.
    int supply = static_cast<int>(readySides(product).size()) + sidesOnTheirWay(product);
    if (supply >= wanted) continue;
    switch (product) {
      case kCoconut:
      case kWatermelon: {
        GameObject* rack = h_.find(product == kCoconut ? "CoconutRack" : "WatermelonRack");
        if (shown(rack) && tap("refill:" + rack->name(), pos(rack) + Vec3{0, -0.32f, 0})) return true;
        break;
      }
      case kPopcorn: {
        GameObject* popper = h_.find("Popper");
        if (shown(popper) && !PopCornMain::isWorking && popper->getComponent<PopCornMain>()->GetEmptyIndex() >= 0 &&
            tap("pop", pos(popper) + Vec3{0, 0.45f, 0}))
          return true;
        break;
      }
      case kSlush: {
        GameObject* stack = h_.find("CupStack");
        GameObject* machine = h_.find("SlushMachine");
        // The ban is checked first, so a banned drag does not set off a wrong pick either. When
        // slipWrongPick returns true, that slip is the whole turn and the cup is left for a later
        // one.
        if (shown(stack) && shown(machine) && machine->getComponent<CoffeeMakerController>()->isEmpty &&
            !banned("cup") && (slipWrongPick(stack) || act("cup", pos(stack), pos(machine))))
          return true;
        break;
      }
      case kJuice: {
        GameObject* basket = h_.find("OrangeBasket");
        GameObject* juicer = h_.find("OrangeJuicer");
        if (shown(basket) && shown(juicer) && juicer->getComponent<CoffeeMakerController>()->isEmpty &&
            !banned("orange") && (slipWrongPick(basket) || act("orange", pos(basket), pos(juicer))))
          return true;
        break;
      }
      case kTea: {
        GameObject* pot = h_.find("TeaPot");
        if (!shown(pot)) break;
        for (GameObject* g : engine::findAllWithTag("teacup")) {
          auto* cup = g->getComponent<TeaCupMover>();
          // Tea is made by filling a cup that is already out, held for the same remaining count as
          // in the tutorial. Without an unfilled cup, nothing happens for tea.
          if (cup && !cup->isReady &&
              act("pour:" + g->name(), pos(pot), pos(g), 305 - static_cast<int>(cup->fillingCount)))
            return true;
        }
        break;
      }
    }
  }
  return false;
}

// Takes its own copy of the orders, since the side requests are removed from it and the caller
// still needs them afterwards.
bool SeaPlayer::platesAndSeafood(std::vector<Order> orders) {
  GameObject* bin = engine::findWithTag("trashbin");
  std::vector<std::pair<GameObject*, PlateController*>> plates;
  for (GameObject* g : engine::findAllWithTag("serverPlate")) {
    if (auto* p = g->getComponent<PlateController>(); p && shown(g)) plates.emplace_back(g, p);
  }
  std::erase_if(orders, [](const Order& o) { return o.recipe.empty(); });
  dropClosedJobs(orders);
  // Must run before the loops below, which all ask jobOf for the order a plate is working on; fits
  // is handed over as the test of plate against recipe.
  assignPlates(plates, orders, fits);
  // A plate nobody can take any more is emptied into the basket.
  for (auto& [g, p] : plates) {
    if (p->itemOnPlate <= 0 || p->deliveredProduct.empty()) continue;
    Job* j = jobOf(g->name());
    // A part-filled plate is kept while its pieces still fit its job. It is thrown out when it has
    // no job or holds a piece the recipe cannot use.
    if ((!j || !fits(p->deliveredProduct, j->recipe)) && bin && act("bin:" + g->name(), pos(g), pos(bin))) {
      ++trashed_;
      return true;
    }
  }
  // Finished dishes to their customers.
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    // Equal size together with fits means an exact match in any order: {6, 1} completes {1, 6},
    // while {6} fits but is not finished.
    if (!j || p->deliveredProduct.size() != j->recipe.size() || !fits(p->deliveredProduct, j->recipe)) continue;
    // The job refers to its customer indirectly, so the lookup may find nobody; the plate is then
    // passed over.
    if (GameObject* c = engine::findObject(j->customer);
        c && act("serve:" + g->name(), pos(g), dropPoint(pos(g), pos(c))))
      return true;
  }
  // Cooked seafood onto the plates that want it, before it burns.
  std::vector<Piece> cooking = pieces();
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    if (!j) continue;
    for (int id : missing(p->deliveredProduct, j->recipe)) {
      for (const Piece& pc : cooking) {
        if (pc.ready && pc.id == id && noticed(pc.obj) &&
            act("plate:" + pc.obj->name() + ">" + g->name(), pos(pc.obj), pos(g)))
          return true;
      }
    }
  }
  // Raw seafood onto free grills or the pot, as much as the plates still need.
  std::map<int, int> want, have;
  for (auto& [g, p] : plates) {
    if (Job* j = jobOf(g->name())) {
      for (int id : missing(p->deliveredProduct, j->recipe))
        if (cooks(id)) want[id] += 1;
    }
  }
  // Cooked pieces still waiting count as well as those cooking, so they are not cooked a second
  // time.
  for (const Piece& pc : cooking) have[pc.id] += 1;
  for (auto& [id, n] : want) {
    // If the plates lack two of an ID and one is on the grill, 1 < 2 and another is started. An ID
    // with nothing cooking reads as 0.
    if (have[id] >= n) continue;
    GameObject* processor = freeProcessor(id);
    Source s = sourceOf(id);
    if (!processor || !s.obj || s.busy) continue;
    // An empty box is restocked by a tap, and the cooking follows on a later call. This point is
    // reached only with a free station, so nothing is bought that could not be cooked at once.
    if (s.empty) {
      if (tap("buy:" + s.obj->name(), pos(s.obj))) return true;
      continue;
    }
    std::string key = "cook:" + s.obj->name() + ">" + processor->name();
    if (!banned(key) && (slipWrongPick(s.obj) || act(key, pos(s.obj), pos(processor)))) return true;
  }
  // Garnish onto the plates (in any order).
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    if (!j) continue;
    for (int id : missing(p->deliveredProduct, j->recipe)) {
      // Cooked pieces were handled above; dragging from their source here would bring them to the
      // plate raw.
      if (cooks(id)) continue;
      Source s = sourceOf(id);
      if (!s.obj || banned("add:" + s.obj->name() + ">" + g->name())) continue;
      if (slipWrongPick(s.obj) || act("add:" + s.obj->name() + ">" + g->name(), pos(s.obj), pos(g))) return true;
    }
  }
  return false;
}

}  // namespace autoplay
