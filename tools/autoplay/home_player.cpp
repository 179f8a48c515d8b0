/*
 * Plays a home-kitchen level by choosing one gesture per call of decide(). The scene is read anew
 * each time: the orders are sorted by patience, and dishes are found by their component type
 * wherever they lie. Work nearest to completion comes first: serving, plating cooked pieces,
 * continuing dishes already begun, and only then starting new ones. New dishes are limited by what
 * is already under way for current orders, so the counts taken in the middle of decide() govern
 * its last part. The batter spoon is the one gesture that needs a path with waypoints, which
 * queueDragThrough builds directly in the gesture queue.
 */
#include "autoplay/home_player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/harness.h"
#include "autoplay/orders.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/bread_mover.h"
#include "stations/coffee_maker_controller.h"
#include "stations/dosa_controller.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/macroni_cooker_controller.h"
#include "stations/macroni_mover.h"
#include "stations/macroni_processed_mover.h"
#include "stations/pizza_machine_controller.h"
#include "stations/pizza_mover.h"
#include "stations/shakshuka_mover.h"
#include "stations/squid_mover.h"
#include "stations/stocked_dispenser.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace autoplay {

namespace {

// The home kitchen's products.
enum Product { kToast = 1, kMacaroni = 2, kPizza = 3, kDosa = 4, kShakshuka = 5, kSquid = 6 };

Vec3 pos(const GameObject* g) { return g->transform().position(); }

// Where a press finds an object: the middle of its collider (pictures may be offset).
Vec3 pressAt(const GameObject* g) {
  // Bounds from x 1 to 3 and y -2 to 0 give the point (2, -1). An object without a box collider is
  // pressed at its own position.
  if (auto* c = g->getComponent<engine::BoxCollider>()) {
    Vec3 mn, mx;
    c->worldBounds(mn, mx);
    return {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0};
  }
  return pos(g);
}

template <class T>
std::vector<T*> all() {
  std::vector<T*> out;
  engine::Scene* s = engine::SceneManager::activeScene();
  if (!s) return out;
  for (GameObject* g : s->objects()) {
    // Objects already marked for destruction may still be listed in the scene. Counting them would
    // make a served or binned piece look as if it were still under way.
    if (g->destroyRequested() || !g->activeInHierarchy()) continue;
    if (auto* c = g->getComponent<T>(); c && c->enabled()) out.push_back(c);
  }
  return out;
}

// A dispenser by its pressable object's name, if the level has it.
GameObject* dispenser(const std::string& name) {
  GameObject* g = engine::findObject(name);
  return g && g->activeInHierarchy() ? g : nullptr;
}

bool emptyStock(GameObject* d) {
  // An object without a StockedDispenser counts as stocked, and so does null; press() deals with
  // null before it asks.
  auto* s = d ? d->getComponent<StockedDispenser>() : nullptr;
  return s && s->availableItemsCount <= 0;
}

// The plate a recipe lies finished on: the product the plate's content makes.
int productOnPlate(const PlateController& p) {
  const std::vector<int>& d = p.deliveredProduct;
  // Zero means there is nothing to serve. A positive result is a product number, and -1 marks
  // contents that match no recipe.
  if (p.itemOnPlate <= 0 || d.empty()) return 0;
  if (d == std::vector<int>{6}) return kToast;
  // Vector equality depends on order: 2, 3, 4, 5 is a pizza, while the same numbers in another
  // sequence are not.
  if (d == std::vector<int>{2, 3, 4, 5}) return kPizza;
  if (d == std::vector<int>{7}) return kDosa;
  if (d == std::vector<int>{8, 9}) return kShakshuka;
  if (d == std::vector<int>{10}) return kSquid;
  // An occupied plate that ends up here is sent to the bin by decide().
  return -1;
}

}  // namespace

void HomePlayer::queueDragThrough(const std::vector<Vec3>& points) {
  // Needs at least two points. The first leg, with its press and release, comes from queueDrag;
  // the loop adds the remaining legs.
  queueDrag(points.front(), points[1]);
  for (size_t i = 2; i < points.size(); ++i) {
    queue_.pop_back();  // no release at a waypoint
    Vec3 a = points[i - 1], b = points[i];
    // A leg of 2 units at 4 units per second takes half a second, which gives 25 moves. The
    // minimum of 2 keeps n above zero when two points coincide, so the division below stays valid.
    int n = std::max(2, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / pace_.dragUnitsPerSecond * 50)));
    for (int k = 1; k <= n; ++k)
      queue_.push_back({Op::Move, a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)), {}});
    // Each leg ends with a release that the next leg removes again, so the one after the last
    // point is the one that remains.
    queue_.push_back({Op::Release, b, {}});
  }
}

bool HomePlayer::act(const std::string& key, Vec3 from, Vec3 to) { return tryDrag(key, from, to); }

bool HomePlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  if (answerPopUps("HomePlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;

  std::vector<OrderEntry> orders = openOrderEntries();
  std::sort(orders.begin(), orders.end(),
            [](const OrderEntry& a, const OrderEntry& b) { return a.patience < b.patience; });
  keepToOneOrder(orders);
  std::vector<PlateController*> plates = all<PlateController>();
  // Without a bin this is null, and a plate with unusable contents simply stays where it is.
  GameObject* bin = engine::findWithTag("trashbin");
  auto wanted = [&](int product) {
    // The list is sorted by patience, so the first match is the least patient customer for that
    // product; end() means nobody wants it.
    return std::find_if(orders.begin(), orders.end(), [&](const OrderEntry& o) { return o.product == product; });
  };
  // Both tests are needed: a plate may have one of the two cleared while the other still holds
  // something.
  auto free = [](PlateController* p) { return p->deliveredProduct.empty() && p->itemOnPlate == 0; };

  // 1. Finished dishes to the customers who wait longest for them. A dish nobody wants now waits
  //    on its plate for the next customer who orders it; a plate of something no order makes
  //    goes to the bin.
  for (PlateController* p : plates) {
    int product = productOnPlate(*p);
    if (product == 0) continue;
    if (product < 0) {
      // The plate counts as trashed only once the drag has reported success.
      if (bin && act("bin:" + p->name(), pressAt(&p->gameObject()), pos(bin))) {
        ++trashed_;
        return true;
      }
      continue;
    }
    auto o = wanted(product);
    if (o == orders.end()) continue;
    Vec3 from = pressAt(&p->gameObject());
    if (act("serve:" + p->name(), from, dropPoint(from, pos(&o->customer->gameObject())))) return true;
  }
  for (MacroniProcessedMover* m : all<MacroniProcessedMover>()) {
    // A bowl that is already being dragged must not be picked up a second time.
    if (m->isDragging) continue;
    auto o = wanted(kMacaroni);
    if (o == orders.end()) continue;
    Vec3 from = pressAt(&m->gameObject());
    if (act("bowl:" + m->name(), from, dropPoint(from, pos(&o->customer->gameObject())))) return true;
  }

  // What is under way per product: every piece that exists, wherever it lies, until it is served.
  std::map<int, int> underway;
  underway[kToast] = static_cast<int>(all<BreadMover>().size());
  underway[kMacaroni] = static_cast<int>(all<MacroniMover>().size() + all<MacroniProcessedMover>().size());
  underway[kPizza] = static_cast<int>(all<PizzaMover>().size());
  underway[kDosa] = static_cast<int>(all<DosaController>().size());
  underway[kShakshuka] = static_cast<int>(all<ShakshukaMover>().size());
  underway[kSquid] = static_cast<int>(all<SquidMover>().size());
  std::map<int, int> demand;
  for (const OrderEntry& o : orders) demand[o.product] += 1;
  int inFlight = 0;
  // Pieces beyond the demand do not use up capacity: 3 toasts under way with 1 ordered add just 1.
  for (auto& [product, n] : underway) inFlight += std::min(n, demand[product]);

  auto freePlate = [&]() -> PlateController* {
    for (PlateController* p : plates) {
      if (free(p)) return p;
    }
    return nullptr;
  };

  // 2. Cooked pieces onto a free plate, while someone wants them.
  auto toPlate = [&](GameObject* piece, int product) {
    // noticed() is asked only about pieces somebody wants, because the test for an order comes
    // first.
    if (wanted(product) == orders.end() || !noticed(piece)) return false;
    PlateController* p = freePlate();
    return p && act("plate:" + piece->name(), pressAt(piece), pos(&p->gameObject()));
  };
  for (BreadMover* b : all<BreadMover>()) {
    if (b->isProcessed && b->gameObject().compareTag("ingredient") && toPlate(&b->gameObject(), kToast)) return true;
  }
  for (PizzaMover* z : all<PizzaMover>()) {
    if (z->isProcessed && z->gameObject().compareTag("ingredient") && toPlate(&z->gameObject(), kPizza)) return true;
  }
  for (DosaController* d : all<DosaController>()) {
    // A dosa is judged by its own two flags, without the tag test used for the other pieces.
    if (d->isWarm && d->isReadyToServe && toPlate(&d->gameObject(), kDosa)) return true;
  }
  for (ShakshukaMover* s : all<ShakshukaMover>()) {
    if (s->isProcessed && s->gameObject().compareTag("ingredient") && toPlate(&s->gameObject(), kShakshuka))
      return true;
  }
  for (SquidMover* s : all<SquidMover>()) {
    if (s->isProcessed && s->gameObject().compareTag("ingredient") && toPlate(&s->gameObject(), kSquid)) return true;
  }

  // 3. The steps of dishes already begun.
  auto press = [&](const std::string& key, GameObject* d, Vec3 to) {
    if (!d) return false;
    // An empty dispenser gets a tap under its own buy key instead of the drag, and a ban on the
    // drag's key does not hold that tap back.
    if (emptyStock(d)) {
      return tryTap("buy:" + d->name(), pressAt(d));
    }
    if (banned(key)) return false;
    return slipWrongPick(d) || act(key, pressAt(d), to);
  };
  GameObject* oven = engine::findWithTag("pizzaMachine");
  for (PizzaMover* z : all<PizzaMover>()) {
    GameObject* g = &z->gameObject();
    // Pizzas with this tag are still being made; the finished ones were handled in step 2 under
    // the ingredient tag.
    if (!g->compareTag("pizza")) continue;
    if (z->readyToMoveToMachine && !z->isProcessing) {
      auto* o = oven ? oven->getComponent<PizzaMachineController>() : nullptr;
      if (o && o->GetFreeIndex() >= 0 && act("oven:" + g->name(), pressAt(g), pos(oven))) return true;
      // A pizza ready for the oven waits here when no place is free, rather than being offered
      // more toppings.
      continue;
    }
    if (z->isProcessing) continue;
    const char* bowls[] = {"ToppingCheeseBowlPress", "ToppingPepperBowlPress", "ToppingMushroomBowlPress"};
    for (int id = 1; id <= 3; ++id) {
      // With ingredientIds holding 1, the loop skips to id 2 and uses bowls[1], the pepper bowl.
      // If that press is refused, the break below keeps the mushrooms from being tried first.
      if (std::find(z->ingredientIds.begin(), z->ingredientIds.end(), id) != z->ingredientIds.end()) continue;
      if (press(std::string("top:") + bowls[id - 1], dispenser(bowls[id - 1]), pos(g))) return true;
      break;  // one topping after the other, as a tutorial opens them
    }
  }
  for (ShakshukaMover* s : all<ShakshukaMover>()) {
    GameObject* g = &s->gameObject();
    if (s->isProcessing && !s->eggMixed && !s->isProcessed && g->compareTag("shakshuka")) {
      // The egg is carried 0.8 left of and above the finger.
      Vec3 at = pos(g);
      // For a shakshuka at (2, 1) the finger goes to (2.8, 0.2), which puts the carried egg back
      // at (2, 1).
      if (press("egg:" + g->name(), dispenser("EggBoxPress"), {at.x + 0.8f, at.y - 0.8f, 0})) return true;
    }
  }
  for (DosaController* d : all<DosaController>()) {
    GameObject* g = &d->gameObject();
    // Only a dosa without a child object is filled, so once something is attached to it no second
    // filling is sent.
    if (!d->isReadyToServe && g->compareTag("dosa") && g->childCount() == 0) {
      Vec3 at = pos(g);
      if (press("fill:" + g->name(), dispenser("FillingBowlPress"), {at.x + 0.2f, at.y - 0.2f, 0})) return true;
    }
  }

  // 4. New dishes for the orders nothing is under way for yet, most urgent first, as many at
  //    once as the pace keeps in mind.
  std::map<int, int> started;
  auto emptyPan = [&]() -> GameObject* {
    GameObject* best = nullptr;
    for (KitchenPanController* p : all<KitchenPanController>()) {
      // Null comes back when no pan is empty, and each case below that needs a pan tests for it.
      if (!p->isEmpty) continue;
      // The one nearest the pantry's left end: a spoon or a tray reaches it first.
      if (!best || pos(&p->gameObject()).x > pos(best).x) best = &p->gameObject();
    }
    return best;
  };
  for (const OrderEntry& o : orders) {
    // With 3 toasts ordered and 1 under way, the two least patient orders pass (1+0 and 1+1 are
    // below 3) and the third is skipped (1+2 is not).
    if (underway[o.product] + started[o.product] >= demand[o.product]) continue;
    // Counts orders considered, not gestures made: it rises even if the order is then dropped for
    // low patience or its press is refused.
    started[o.product] += 1;
    // inFlight does not change inside this loop, so once the limit is reached no product can be
    // started in this call.
    if (inFlight >= pace_.platesAtOnce) break;
    if (o.patience < 3) continue;
    switch (o.product) {
      case kToast: {
        GameObject* t = engine::findWithTag("ToastMachine");
        // The toaster's state is read through a CoffeeMakerController.
        auto* m = t ? t->getComponent<CoffeeMakerController>() : nullptr;
        if (m && m->isEmpty && press("toast", dispenser("BreadBagPress"), pos(t))) return true;
        break;
      }
      case kMacaroni: {
        GameObject* c = engine::findWithTag("MacroniCooker");
        auto* m = c ? c->getComponent<MacroniCookerController>() : nullptr;
        // The cooker must be empty and also have a free slot, as firstEmpty() gives a negative
        // number when there is none.
        if (m && m->isEmpty && m->firstEmpty() >= 0 && press("pasta", dispenser("MacaroniJarPress"), pos(c)))
          return true;
        break;
      }
      case kPizza:
        // The pizza base goes straight onto a free plate, where other dishes start in a machine or
        // a pan.
        if (PlateController* p = freePlate(); p && press("base", dispenser("PizzaBoardPress"), pos(&p->gameObject())))
          return true;
        break;
      case kDosa:
        if (GameObject* pan = emptyPan()) {
          GameObject* spoon = dispenser("DosaSpoon");
          // The spoon bypasses press() and act(), so the checks for a missing object and a ban,
          // and the noting of the key, are done here by hand.
          if (!spoon || banned("spoon")) break;
          // Round the other pans: up over the worktop's back, across, then down onto this one.
          note("spoon");
          Vec3 from = pressAt(spoon), to = pos(pan);
          // From a spoon at (-3, -2) to a pan at (1, -2) the path runs through (-3, -1.2) and (1,
          // -1.2).
          queueDragThrough({from, {from.x, -1.2f, 0}, {to.x, -1.2f, 0}, to});
          return true;
        }
        break;
      case kShakshuka:
        if (GameObject* pan = emptyPan(); pan && press("sauce", dispenser("ShakshukaPotPress"), pos(pan))) return true;
        break;
      case kSquid:
        if (GameObject* pan = emptyPan(); pan && press("squid", dispenser("SquidTrayPress"), pos(pan))) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace autoplay
