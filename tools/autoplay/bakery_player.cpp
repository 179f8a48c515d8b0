/*
 * Picks one pointer gesture at a time for a bakery level. Each call of decide() reads the scene
 * afresh, sets the open orders against what the stations hold, and works down a fixed list:
 * pop-ups, the tutorial's hand, serving, donuts under way, a new donut, the cupcake tray, then the
 * other machines. The place in that list is the priority, because the first gesture that reports
 * success ends the call. A refused gesture lets control run on to the next candidate. The small
 * helpers above the class turn missing stations into null or empty answers, so one routine serves
 * levels with different equipment.
 */
#include "autoplay/bakery_player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/harness.h"
#include "autoplay/orders.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/bakery_donut_mover.h"
#include "stations/cup_cake_controller.h"
#include "stations/direct_delivery_item.h"
#include "stations/display_case.h"
#include "stations/french_fry_controller.h"
#include "stations/grill_controller.h"
#include "stations/slot_rack.h"
#include "stations/soup_controller.h"
#include "stations/timed_machine.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace autoplay {

namespace {

// These numbers are compared with OrderEntry::product and index the wanted map, so they have to
// agree with the products the orders carry.
constexpr int kSoup = 1, kCake = 2, kJuice = 3, kIceCream = 4, kDonut = 5, kCupCake = 6, kPastry = 7, kCone = 8,
              kFries = 9;

Vec3 pos(const GameObject* g) { return g->transform().position(); }
// Accepts null, unlike pos(), which needs an existing object.
bool standing(const GameObject* g) { return g && g->activeInHierarchy(); }

template <class T>
T* component(const char* object) {
  GameObject* g = engine::findObject(object);
  // A station that is absent or inactive comes back as null, and decide() tests each pointer
  // before using it.
  return standing(g) ? g->getComponent<T>() : nullptr;
}

// Items of a rack or machine waiting to be taken: at rest, their gate open.
std::vector<GameObject*> waiting(const SlotRack* rack) {
  std::vector<GameObject*> out;
  if (!rack) return out;
  const GameObject& holder = rack->gameObject();
  // Items come out in child order, so the front() taken in readyFor is the first child that
  // qualifies, not the one that has waited longest.
  for (int i = 0; i < holder.childCount(); ++i) {
    GameObject* c = holder.child(i);
    auto* d = c->getComponent<DirectDeliveryItem>();
    if (d && c->compareTag(d->restTag) && d->readyToServe) out.push_back(c);
  }
  return out;
}

GameObject* readyGlass(const TimedMachine* m) {
  // While the machine is on it offers nothing, whatever its current glass says.
  if (!m || m->isOn) return nullptr;
  GameObject* g = m->current.get();
  auto* d = g ? g->getComponent<DirectDeliveryItem>() : nullptr;
  return d && d->readyToServe && g->compareTag(d->restTag) ? g : nullptr;
}

// With maxAvailable 3, a counter of 2 still leaves a piece and a counter of 3 leaves none. A null
// case also answers false, so the restocking step has to test the pointer separately.
bool casesHasPiece(const DisplayCase* c) { return c && c->counter < c->maxAvailable; }

}  // namespace

bool BakeryPlayer::drag(const std::string& key, Vec3 from, Vec3 to) { return tryDrag(key, from, to); }

bool BakeryPlayer::take(const std::string& key, GameObject* from, Vec3 to) {
  // Null is refused here, so callers can pass the result of findObject directly. The ban is
  // checked before slipWrongPick, which keeps a banned gesture from causing a slip; when a slip
  // does happen, it takes the place of the intended drag.
  if (!from || banned(key)) return false;
  return slipWrongPick(from) || drag(key, pos(from), to);
}

bool BakeryPlayer::tap(const std::string& key, Vec3 at) { return tryTap(key, at); }

bool BakeryPlayer::followTheHand() {
  GameObject* handObject = engine::findObject("HelpHand");
  auto* r = handObject ? handObject->getComponent<engine::SpriteRenderer>() : nullptr;
  auto* hand = handObject ? handObject->getComponent<HelpHandController>() : nullptr;
  Vec3 from, to;
  // Hidden while a station works: wait for it.
  if (!r || !r->enabled() || !hand || !hand->fingertipPath(from, to)) return false;
  // Needs a GameController in the scene and at least two seat positions, since at(1) throws on a
  // shorter list.
  auto* level = engine::findObject("GameController")->getComponent<MainGameController>();
  // Only x and y count. A target 0.6 off on both axes is about 0.85 away and is taken as the seat;
  // 0.8 off on both is about 1.13 and is not.
  if (std::hypot(to.x - level->seatPositions.at(1).x, to.y - level->seatPositions.at(1).y) < 1) {
    // The plate or piece goes to the customer once the one at the tutorial's seat sits.
    for (GameObject* g : engine::findAllWithTag("customer")) {
      if (!g->getComponent<CustomerController>()->isAbleToRecieve) return false;
    }
  }
  // The step number in the key keeps the gestures of different tutorial steps apart.
  return drag("hand:" + std::to_string(hand->currentStep), from, to);
}

bool BakeryPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  // Comes before the time check, so a panel that is open while time stands still can be answered.
  if (answerPopUps("BakeryPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;  // paused by something else; wait
  if (HelpHandController::isThisTutorial) {
    // While the hand is active its answer is final, even when it is false: ordinary play must not
    // run ahead of the tutorial. With the hand gone or inactive, the code below takes over.
    if (GameObject* hand = engine::findObject("HelpHand"); hand && hand->activeSelf()) return followTheHand();
  }

  std::vector<OrderEntry> orders = openOrderEntries();
  std::sort(orders.begin(), orders.end(),
            [](const OrderEntry& a, const OrderEntry& b) { return a.patience < b.patience; });
  keepToOneOrder(orders);
  std::map<int, int> wanted;
  // Orders for products 5, 5 and 3 give wanted[5] = 2 and wanted[3] = 1; a product nobody ordered
  // reads as 0.
  for (const OrderEntry& o : orders) wanted[o.product] += 1;

  auto* pan = component<GrillController>("BakeryPan");
  auto* tray = component<CupCakeController>("CupCakeTray");
  auto* cake = component<DisplayCase>("CakeCase");
  auto* pastry = component<DisplayCase>("PastryCase");
  auto* juice = component<TimedMachine>("JuiceMachine");
  auto* iceCream = component<TimedMachine>("IceCreamMaker");
  auto* fryer = component<FrenchFryController>("FryMachine");
  auto* cones = component<SlotRack>("ConeRack");
  auto* soup = component<SoupController>("SoupPot");
  std::vector<PlateController*> plates;
  for (GameObject* g : engine::findAllWithTag("serverPlate")) {
    if (auto* p = g->getComponent<PlateController>()) plates.push_back(p);
  }
  std::vector<BakeryDonutMover*> donuts;
  for (GameObject* g : engine::findAllWithTag("targetDonut")) donuts.push_back(g->getComponent<BakeryDonutMover>());
  for (const char* tag : {"ingredient", "rawIngredient"}) {
    for (GameObject* g : engine::findAllWithTag(tag)) {
      // These two tags can sit on other things as well, so only objects with a donut mover are
      // kept.
      if (auto* d = g->getComponent<BakeryDonutMover>()) donuts.push_back(d);
    }
  }

  // What waits ready for a product, to be carried straight to a customer.
  auto readyFor = [&](int product) -> GameObject* {
    switch (product) {
      case kCake:
        // A display case stands in for its pieces: the drag starts at the case itself.
        return casesHasPiece(cake) ? &cake->gameObject() : nullptr;
      case kPastry:
        return casesHasPiece(pastry) ? &pastry->gameObject() : nullptr;
      case kJuice:
        return readyGlass(juice);
      case kIceCream:
        return readyGlass(iceCream);
      case kDonut:
        for (PlateController* p : plates) {
          // The match is exact, so an empty plate or one holding anything besides a single 1 is
          // passed over.
          if (p->deliveredProduct == std::vector<int>{1}) return &p->gameObject();
        }
        return nullptr;
      case kCupCake:
        return tray && tray->isReadyToServe && tray->maxAvailable > 0 ? &tray->gameObject() : nullptr;
      case kSoup: {
        auto w = waiting(soup);
        return w.empty() ? nullptr : w.front();
      }
      case kCone: {
        auto w = waiting(cones);
        return w.empty() ? nullptr : w.front();
      }
      case kFries: {
        auto w = waiting(fryer);
        return w.empty() ? nullptr : w.front();
      }
      default:
        return nullptr;
    }
  };

  // Ready things to the customers who wait longest, first.
  for (const OrderEntry& o : orders) {
    // An order with patience 0.8 is skipped here but is still counted in wanted.
    if (o.patience < 1) continue;
    if (GameObject* item = readyFor(o.product)) {
      GameObject& c = o.customer->gameObject();
      // The key names both the item and the customer, so a refusal for one customer does not
      // settle the matter for the next.
      if (drag("serve:" + item->name() + ">" + c.name(), pos(item), dropPoint(pos(item), pos(&c)))) return true;
    }
  }

  // Donuts under way: finish them before starting another.
  for (BakeryDonutMover* d : donuts) {
    GameObject& g = d->gameObject();
    if (d->readyForchoklate) {
      if (take("choco:" + g.name(), engine::findObject("ChocoPot"), pos(&g))) return true;
    } else if (d->readyForCream) {
      if (take("cream:" + g.name(), engine::findObject("CreamBowl"), pos(&g))) return true;
    } else if (d->isProcessed && g.compareTag("ingredient") && noticed(&g)) {
      // If the drag to one free plate is refused, the next free plate is tried.
      for (PlateController* p : plates) {
        if (p->itemOnPlate == 0 &&
            drag("plate:" + g.name() + ">" + p->gameObject().name(), pos(&g), pos(&p->gameObject())))
          return true;
      }
    }
  }
  int finishedDonuts = 0;
  for (PlateController* p : plates) finishedDonuts += p->deliveredProduct == std::vector<int>{1} ? 1 : 0;
  // With 3 wanted, 1 finished on a plate and 1 under way, 1 more is needed. A surplus makes this
  // negative, which the test below treats like zero.
  int donutsNeeded = wanted[kDonut] - finishedDonuts - static_cast<int>(donuts.size());
  if (donutsNeeded > 0 && pan && pan->isEmpty && static_cast<int>(donuts.size()) < pace_.platesAtOnce) {
    // A donut is started only while some plate is free, as it has to be plated before it can be
    // served.
    bool plateFree = std::any_of(plates.begin(), plates.end(), [](PlateController* p) { return p->itemOnPlate == 0; });
    if (plateFree && take("fry", engine::findObject("DonutBox"), pos(&pan->gameObject()))) return true;
  }

  // The cupcake tray, a stage at a time, while cupcakes are wanted or a batch is under way.
  if (tray && (wanted[kCupCake] > 0 || !tray->isEmpty)) {
    GameObject& t = tray->gameObject();
    // The order of these tests matters, because several flags may be set together and just the
    // first matching stage is tried. A sold-out tray has to be cleared before batter is
    // considered.
    if (tray->isReadyToServe && tray->maxAvailable <= 0) {
      if (tap("new batch", pos(&t))) return true;
    } else if (tray->isEmpty) {
      if (take("batter", engine::findObject("BatterBowl"), pos(&t))) return true;
    } else if (tray->canMoveToMachine && !tray->isProssesing) {
      if (drag("oven", pos(&t), pos(tray->_machine.get()))) return true;
    } else if (tray->isOnMachine) {
      if (drag("table", pos(&t), tray->initPos)) return true;
    } else if (tray->isReadyForCream) {
      if (take("frosting", engine::findObject("FrostingBowl"), pos(&t))) return true;
    } else if (tray->isReadyForGems) {
      if (take("gems", engine::findObject("GemsJar"), pos(&t))) return true;
    }
  }

  // Machines that make one thing at a time, when it is wanted and none waits.
  for (auto [machine, product] : {std::pair{juice, kJuice}, std::pair{iceCream, kIceCream}}) {
    if (machine && machine->isEmpty && wanted[product] > 0 &&
        tap("make:" + machine->gameObject().name(), pos(&machine->gameObject())))
      return true;
  }
  // With 2 portions wanted and 1 waiting, another batch is started; with 2 waiting, none is.
  if (fryer && fryer->frying() == 0 && fryer->firstEmpty() >= 0 &&
      static_cast<int>(waiting(fryer).size()) < wanted[kFries]) {
    // Aim at the fryer itself, left of the shelf where the portions stand.
    if (tap("fries", pos(&fryer->gameObject()) + Vec3{-0.55f, 0, 0})) return true;
  }
  if (cones && cones->firstEmpty() >= 0 && static_cast<int>(waiting(cones).size()) < wanted[kCone]) {
    if (tap("cones", pos(&cones->gameObject()) + Vec3{0, -0.3f, 0})) return true;
  }
  // An empty case opens the purchase panel, which buys more (answered above).
  for (auto [showcase, product] : {std::pair{cake, kCake}, std::pair{pastry, kPastry}}) {
    if (showcase && !casesHasPiece(showcase) && wanted[product] > 0 &&
        tap("restock:" + showcase->gameObject().name(), pos(&showcase->gameObject())))
      return true;
  }
  // Soup also depends on the pot's own canCreate, besides a free slot and too few portions
  // waiting.
  if (soup && soup->canCreate && soup->firstEmpty() >= 0 && static_cast<int>(waiting(soup).size()) < wanted[kSoup]) {
    if (tap("soup", pos(&soup->gameObject()))) return true;
  }
  return false;
}

}  // namespace autoplay
