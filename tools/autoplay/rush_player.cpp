/*
 * Chooses the next press or drag for players that know extra stations in four kitchens. Each
 * decide() runs through its steps in order of urgency and returns true as soon as one has queued
 * an action, so a call leads to one action at most from the steps here. They first answer pop-ups,
 * then hand finished products to waiting customers, then start new ones where demand exceeds
 * supply, and leave the rest to the theme's own decide(). Orders are read afresh through
 * byPatience, and supply is counted from the objects in the scene, so no tally of products is kept
 * between calls. makePlayer picks the class for a theme.
 */
#include "autoplay/rush_player.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "app/harness.h"
#include "core/catalogue.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/coffee_maker_controller.h"
#include "stations/direct_delivery_item.h"
#include "stations/egg_controller.h"
#include "stations/fry_pan_controller.h"
#include "stations/grill_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/juice_mover.h"
#include "stations/popcorn_controller.h"
#include "stations/product_mover.h"
#include "stations/side_request_mover.h"
#include "stations/tea_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace autoplay {

namespace {

Vec3 pos(const GameObject* g) { return g->transform().position(); }
// Accepts null, so the result of a lookup by name can be passed straight in. An object already
// marked for destruction counts as gone.
bool shown(const GameObject* g) { return g && g->activeInHierarchy() && !g->destroyRequested(); }

std::vector<OrderEntry> byPatience() {
  std::vector<OrderEntry> orders = openOrderEntries();
  // Least patient first. The loops over orders and `wanted` in the home kitchen rely on this when
  // they take the first match.
  std::sort(orders.begin(), orders.end(),
            [](const OrderEntry& a, const OrderEntry& b) { return a.patience < b.patience; });
  return orders;
}

// How many customers with time left wait for `product`.
int demandFor(const std::vector<OrderEntry>& orders, int product) {
  int n = 0;
  // Counts order entries, not customers: one customer with two open entries for the product adds
  // 2. Entries with less than 3 of patience left add nothing, so nothing new is started for them,
  // though a finished product may still be served to them.
  for (const OrderEntry& o : orders) n += o.product == product && o.patience >= 3;
  return n;
}

// Cups a drink machine made (or is making) of `product`.
std::vector<GameObject*> machineDrinks(int product, bool ready) {
  std::vector<GameObject*> out;
  for (GameObject* g : engine::findAllWithTag(ready ? "sideRequest" : "rawSideRequest")) {
    auto* m = g->getComponent<SideRequestMover>();
    // originalReqId tells this product's cups from other side requests that carry the same tag.
    if (!shown(g) || !m || m->originalReqId != product) continue;
    if (ready ? m->isProcessed : m->isProcessing) out.push_back(g);
  }
  return out;
}

constexpr int kCoffee = 5;

// The beach's products of these stations.
constexpr int kMilk = 12, kIceTea = 13, kApple = 14, kPomegranate = 15, kLollipop = 16, kRoseBerry = 17, kCaramel = 18;

}  // namespace

// The home kitchen's breakfast: its products, their recipes and the basket of each piece.
constexpr int kSandwich = 7, kOmelette = 8, kFriedEgg = 9;
// The order is the order of stacking. HomeFullPlayer takes the number of pieces on a plate as the
// index of the next one, and recognises the dish by its first piece, 4 here and 1 for the
// omelette, so the two recipes must start differently.
const std::vector<int> kSandwichRecipe = {4, 14, 13, 12, 15};
const std::vector<int> kOmeletteRecipe = {1, 16, 13, 17};
// Every ID used in the two recipes needs a case here, since the result is the name by which the
// basket is looked up in the scene.
std::string basketOf(int id) {
  switch (id) {
    case 1:
      return "EggBasketPress";
    case 4:
      return "BreadBasketPress";
    case 12:
      return "CheeseBasketPress";
    case 13:
      return "TomatoBasketPress";
    case 14:
      return "LettuceBasketPress";
    case 15:
      return "TopBreadBasketPress";
    case 16:
      return "OnionBasketPress";
    case 17:
      return "HerbsBasketPress";
    default:
      return "";
  }
}

// Where a press finds an object: the middle of its collider.
Vec3 pressAt(const GameObject* g) {
  // The collider's middle can lie away from the object's origin; without a box collider the origin
  // is used.
  if (auto* c = g->getComponent<engine::BoxCollider>()) {
    Vec3 lo, hi;
    c->worldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return pos(g);
}

std::vector<GameObject*> readyItems(int product) {
  std::vector<GameObject*> out;
  for (GameObject* g : engine::findAllWithTag("sideRequest")) {
    if (!shown(g)) continue;
    if (auto* d = g->getComponent<DirectDeliveryItem>()) {
      // A JuiceMover is also a DirectDeliveryItem but is judged by isProcessed instead of
      // readyToServe, so the cast has to come before the choice of flag.
      auto* glass = dynamic_cast<JuiceMover*>(d);
      bool free = glass ? glass->isProcessed : d->readyToServe;
      if (d->productId == product && free) out.push_back(g);
    } else if (auto* m = g->getComponent<SideRequestMover>()) {
      if (m->originalReqId == product && m->isProcessed) out.push_back(g);
    }
  }
  return out;
}

bool SeaFullPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  // Comes before the time check, so that a pop-up is answered even while the game's time is
  // stopped or slowed.
  if (answerPopUps("SeaPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;
  GameObject* hand = h_.find("HelpHand");
  // While the tutorial's hand is showing, the theme's player decides alone and none of the steps
  // below gets in its way.
  if (HelpHandController::isThisTutorial && hand && hand->activeSelf()) return SeaPlayer::decide();
  std::vector<OrderEntry> orders = byPatience();
  // What stands ready goes to the least patient customer who ordered it; a milk packet is taken
  // from the crate straight to the customer.
  for (const OrderEntry& o : orders) {
    GameObject* who = &o.customer->gameObject();
    // The range test relies on the beach's product constants being consecutive, from kMilk to
    // kCaramel.
    if (o.product < kMilk || o.product > kCaramel) continue;  // the beach's player's own
    if (o.product == kMilk) {
      GameObject* crate = h_.find("MilkCrate");
      if (shown(crate) && tryDrag("milk>" + who->name(), pos(crate), pos(who))) return true;
      // Milk has no separate finished item to look for, so the search for ready items below is
      // skipped.
      continue;
    }
    std::vector<GameObject*> ready = readyItems(o.product);
    // If the drag is not made, the loop goes on to the next order instead of giving up the turn.
    if (!ready.empty() && tryDrag("serve:" + ready.front()->name(), pos(ready.front()), pos(who))) return true;
  }
  // One more made where fewer stand ready or are on their way than are wanted.
  struct Juicer {
    int product;
    const char* basket;
    const char* juicer;
  };
  const Juicer juicers[] = {{kApple, "AppleBasket", "AppleJuicer"},
                            {kPomegranate, "PomegranateBasket", "PomegranateJuicer"}};
  for (const Juicer& j : juicers) {
    GameObject* basket = h_.find(j.basket);
    GameObject* juicer = h_.find(j.juicer);
    if (!shown(basket) || !shown(juicer)) continue;
    bool free = juicer->getComponent<CoffeeMakerController>()->isEmpty;
    // With two apple orders that have time left and one glass ready, 2 > 1 starts another. Fruit
    // already in the juicer needs no count of its own, because the machine must be empty.
    if (free && demandFor(orders, j.product) > static_cast<int>(readyItems(j.product).size()) &&
        tryDrag(std::string("fruit>") + j.juicer, pos(basket), pos(juicer)))
      return true;
  }
  if (GameObject* tea = h_.find("TeaMachine"); shown(tea)) {
    auto* machine = tea->getComponent<TeaController>();
    // Same rule as for the juicers: the machine must be idle and fewer glasses ready than wanted.
    // The tap goes a little above the machine's origin.
    if (machine->isEmpty && demandFor(orders, kIceTea) > static_cast<int>(readyItems(kIceTea).size()) &&
        tryTap("tea machine", pos(tea) + Vec3{0, 0.5f, 0}))
      return true;
  }
  if (GameObject* cart = h_.find("BatchCart"); shown(cart)) {
    auto* machine = cart->getComponent<PopCornController>();
    if (!machine->isProcessing && demandFor(orders, kCaramel) > static_cast<int>(readyItems(kCaramel).size()) &&
        tryTap("batch cart", pos(cart) + Vec3{0, 0.4f, 0}))
      return true;
  }
  (void)kLollipop;
  (void)kRoseBerry;  // their stand and tray refill themselves
  return SeaPlayer::decide();
}

bool RestaurantFullPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  if (answerPopUps("RestaurantPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;
  std::vector<OrderEntry> orders = byPatience();
  // A ready coffee to the least patient customer who ordered one.
  std::vector<GameObject*> ready = machineDrinks(kCoffee, true);
  for (const OrderEntry& o : orders) {
    if (o.product != kCoffee || ready.empty()) continue;
    if (tryDrag("serve:" + ready.front()->name(), pos(ready.front()), pos(&o.customer->gameObject()))) return true;
  }
  // One more on the machine while fewer are ready or brewing than are wanted.
  int wanted = demandFor(orders, kCoffee);
  // Cups still brewing count as supply, so one order doesn't start a second cup while its first is
  // being made. With 3 wanted, 1 ready and 1 brewing, another is started; with 2 wanted, none is.
  int supply = static_cast<int>(ready.size() + machineDrinks(kCoffee, false).size());
  GameObject* stack = h_.find("CupStack");
  GameObject* machine = h_.find("CoffeeMaker");
  if (supply < wanted && shown(stack) && shown(machine) && machine->getComponent<CoffeeMakerController>()->isEmpty &&
      tryDrag("cup>coffee", pos(stack), pos(machine)))
    return true;
  return AutoPlayer::decide();
}

bool HomeFullPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  if (answerPopUps("HomePlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;
  std::vector<OrderEntry> orders = byPatience();
  // Returns the least patient customer waiting for the product, or null. Unlike demandFor it sets
  // no lower limit on patience, so a plate already begun is kept for as long as its order is open.
  auto wanted = [&](int product) -> GameObject* {
    for (const OrderEntry& o : orders)
      if (o.product == product) return &o.customer->gameObject();
    return nullptr;
  };
  // A piece from its basket onto a plate; an empty basket is refilled first. False while the
  // basket is not ready.
  bool waiting = false;
  auto piece = [&](int id, GameObject* plate) {
    GameObject* basket = h_.find(basketOf(id));
    if (!shown(basket)) return false;
    auto* d = basket->getComponent<IngredientsController>();
    // The refill takes the whole turn: true is returned although no piece has moved, and the piece
    // itself follows in a later call. A refill that is banned for now returns false, so the caller
    // can try something else.
    if (d && d->availableItemsCount <= 0) {
      if (banned("buy:" + basket->name())) return false;
      note("buy:" + basket->name());
      queueTap(pressAt(basket));
      return true;
    }
    if (d && !d->canCreate) {
      // Remembered beyond this call, so that the end of decide() holds the theme's player back
      // while a needed basket is not ready.
      waiting = true;
      return false;
    }
    return tryDrag("add:" + basket->name() + ">" + plate->name(), pressAt(basket), pos(plate));
  };
  std::vector<std::pair<GameObject*, PlateController*>> plates, free;
  for (GameObject* g : engine::findAllWithTag("serverPlate")) {
    auto* p = g->getComponent<PlateController>();
    if (!shown(g) || !p) continue;
    plates.emplace_back(g, p);
    // Both the list of pieces and the item count must be empty before a plate may take a new dish.
    if (p->deliveredProduct.empty() && p->itemOnPlate == 0) free.emplace_back(g, p);
  }
  // 1. Sandwiches and omelettes under way: served when done, the next piece otherwise, thrown
  //    away when nobody can take them. While one is under way, the kitchen's own player is left
  //    out, as it would throw away a plate it does not know.
  int breakfasts = 0, sandwiches = 0;
  bool begun = false;
  GameObject* bin = engine::findWithTag("trashbin");
  for (auto& [g, p] : plates) {
    const std::vector<int>& on = p->deliveredProduct;
    if (on.empty() || (on[0] != 4 && on[0] != 1)) continue;
    // Set before the plate is checked, so even one that is about to be thrown away keeps the
    // theme's player out for this call.
    begun = true;
    const bool sandwich = on[0] == 4;
    const std::vector<int>& recipe = sandwich ? kSandwichRecipe : kOmeletteRecipe;
    ++breakfasts;
    sandwiches += sandwich;
    GameObject* customer = wanted(sandwich ? kSandwich : kOmelette);
    // The pieces so far must be the beginning of the recipe. The size is compared first, because
    // std::equal would otherwise read past the recipe's end on an overfull plate.
    bool fits = on.size() <= recipe.size() && std::equal(on.begin(), on.end(), recipe.begin());
    if (!fits || !customer) {
      if (bin && tryDrag("bin:" + g->name(), pos(g), pos(bin))) {
        ++trashed_;
        return true;
      }
      continue;
    }
    if (on.size() == recipe.size()) {
      if (tryDrag("serve:" + g->name(), pos(g), pos(customer))) return true;
      continue;
    }
    // For a sandwich holding 4 and 14, two pieces are on the plate, so recipe[2] = 13 is next and
    // comes from the tomato basket.
    if (piece(recipe[on.size()], g)) return true;
  }
  // 2. The fried egg: a fried one to its customer, one more on the pan while fewer are frying.
  int frying = 0;
  std::vector<GameObject*> fried;
  for (GameObject* g : h_.findAllPrefix("Egg_")) {
    auto* e = g->getComponent<EggController>();
    if (!e || !shown(g)) continue;
    // Both the flag and the tag are required before an egg counts as ready to serve.
    if (e->isProcessed && g->compareTag("sideRequest")) fried.push_back(g);
    frying += e->isProcessing;
  }
  if (GameObject* who = wanted(kFriedEgg); who && !fried.empty()) {
    if (tryDrag("serve:" + fried.front()->name(), pos(fried.front()), pos(who))) return true;
  }
  GameObject* pan = h_.find("FryPan");
  GameObject* box = h_.find("FryEggBox");
  // Eggs in the pan and eggs already fried both count against the demand, and the pan must be
  // empty before another goes in.
  if (shown(pan) && shown(box) && pan->getComponent<FryPanController>()->isEmpty &&
      demandFor(orders, kFriedEgg) > frying + static_cast<int>(fried.size()) &&
      tryDrag("egg>pan", pressAt(box), pos(pan)))
    return true;
  // 3. New ones: the omelette's egg onto the griddle, a griddled egg onto a free plate, a slice of
  //    bread onto one.
  GameObject* griddle = h_.find("Griddle");
  std::vector<GameObject*> eggs;
  int griddling = 0;
  for (GameObject* g : h_.findAllPrefix("OmeletteEgg")) {
    auto* m = g->getComponent<ProductMover>();
    // Burnt eggs are left out of the supply here and go to the bin further down, so they don't
    // stop a new one from being started.
    if (!m || !shown(g) || m->isOverburned) continue;
    if (m->isProcessed && g->compareTag("ingredient")) eggs.push_back(g);
    griddling += m->isProcessing && !m->isProcessed;
  }
  const int omelettes = breakfasts - sandwiches;
  // An egg goes onto a free plate only while more omelettes are wanted than plates have been
  // begun. With 2 wanted and 1 begun, the next egg is plated; with 1 wanted it stays where it is.
  if (!eggs.empty() && !free.empty() && demandFor(orders, kOmelette) > omelettes &&
      tryDrag("plate:" + eggs.front()->name(), pos(eggs.front()), pos(free.front().first)))
    return true;
  for (GameObject* g : engine::findAllWithTag("overburnedIngredient")) {
    // The tag alone also fits other burnt food, so the name must begin with OmeletteEgg; the rest
    // is not handled here.
    if (g->getComponent<ProductMover>() && bin && g->name().rfind("OmeletteEgg", 0) == 0 &&
        tryDrag("bin:" + g->name(), pos(g), pos(bin))) {
      ++trashed_;
      return true;
    }
  }
  // Limits only the starting of dishes. Plates already under way were served or continued above,
  // whatever the limit.
  if (breakfasts < pace_.platesAtOnce) {
    // One omelette egg at a time: none may be griddling or waiting for a plate before the next is
    // put on.
    if (shown(griddle) && griddle->getComponent<GrillController>()->isEmpty && eggs.empty() && griddling == 0 &&
        demandFor(orders, kOmelette) > omelettes) {
      if (GameObject* basket = h_.find(basketOf(1));
          shown(basket) && tryDrag("egg>griddle", pressAt(basket), pos(griddle)))
        return true;
    }
    // A sandwich begins with its bread, piece 4, and from the next call on step 1 recognises the
    // plate by it.
    if (!free.empty() && demandFor(orders, kSandwich) > sandwiches && piece(4, free.front().first)) return true;
  }
  if (begun || waiting) return false;
  return HomePlayer::decide();
}

bool BakeryFullPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;
  if (answerPopUps("BakeryPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;
  constexpr int kGlazed = 10;
  GameObject* rack = h_.find("DonutRack");
  if (shown(rack)) {
    std::vector<OrderEntry> orders = byPatience();
    std::vector<GameObject*> ready = readyItems(kGlazed);
    for (const OrderEntry& o : orders) {
      if (o.product != kGlazed || ready.empty()) continue;
      const std::string key = "serve:" + ready.front()->name();
      // The key names only the donut, not the customer, so a ban on it holds for the remaining
      // orders as well and the loop can stop.
      if (banned(key)) break;
      note(key);
      queueDrag(pos(ready.front()), pos(&o.customer->gameObject()));
      return true;
    }
    // An empty peg while someone waits for one: a tap hangs a new donut.
    if (ready.size() < 3 && demandFor(orders, kGlazed) > static_cast<int>(ready.size()) && !banned("rack")) {
      note("rack");
      queueTap(pos(rack) + Vec3{0, -0.35f, 0});
      return true;
    }
  }
  return BakeryPlayer::decide();
}

std::string rushScene(int theme) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  // Throws for an unknown theme as well as for one whose catalogue names no rush scene, so a
  // caller never receives an empty scene name.
  if (!c || c->scenes.rush.empty()) throw std::invalid_argument("theme " + std::to_string(theme) + " has no rush");
  return c->scenes.rush;
}

std::unique_ptr<AutoPlayer> makePlayer(int theme, game::Harness& h, const Pace& pace, uint64_t seed) {
  switch (theme) {
    case 2:
      return std::make_unique<SeaFullPlayer>(h, pace, seed);
    case 3:
      return std::make_unique<HomeFullPlayer>(h, pace, seed);
    case 4:
      return std::make_unique<BakeryFullPlayer>(h, pace, seed);
    // Theme 1 and any number without a case of its own get the restaurant's player; no error is
    // raised here.
    default:
      return std::make_unique<RestaurantFullPlayer>(h, pace, seed);
  }
}

}  // namespace autoplay
