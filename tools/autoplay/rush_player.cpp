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
#include "stations/coffee_maker_controller.h"
#include "stations/direct_delivery_item.h"
#include "stations/juice_mover.h"
#include "stations/popcorn_controller.h"
#include "stations/side_request_mover.h"
#include "stations/tea_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace autoplay {

namespace {

Vec3 pos(const GameObject* g) { return g->transform().position(); }
bool shown(const GameObject* g) { return g && g->activeInHierarchy() && !g->destroyRequested(); }

std::vector<OrderEntry> byPatience() {
  std::vector<OrderEntry> orders = openOrderEntries();
  std::sort(orders.begin(), orders.end(),
            [](const OrderEntry& a, const OrderEntry& b) { return a.patience < b.patience; });
  return orders;
}

// How many customers with time left wait for `product`.
int demandFor(const std::vector<OrderEntry>& orders, int product) {
  int n = 0;
  for (const OrderEntry& o : orders) n += o.product == product && o.patience >= 3;
  return n;
}

// Cups a drink machine made (or is making) of `product`.
std::vector<GameObject*> machineDrinks(int product, bool ready) {
  std::vector<GameObject*> out;
  for (GameObject* g : engine::findAllWithTag(ready ? "sideRequest" : "rawSideRequest")) {
    auto* m = g->getComponent<SideRequestMover>();
    if (!shown(g) || !m || m->originalReqId != product) continue;
    if (ready ? m->isProcessed : m->isProcessing) out.push_back(g);
  }
  return out;
}

constexpr int kCoffee = 5;

// The beach's products of these stations.
constexpr int kMilk = 12, kIceTea = 13, kApple = 14, kPomegranate = 15, kLollipop = 16, kRoseBerry = 17, kCaramel = 18;

}  // namespace

std::vector<GameObject*> readyItems(int product) {
  std::vector<GameObject*> out;
  for (GameObject* g : engine::findAllWithTag("sideRequest")) {
    if (!shown(g)) continue;
    if (auto* d = g->getComponent<DirectDeliveryItem>()) {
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
  if (answerPopUps("SeaPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;
  GameObject* hand = h_.find("HelpHand");
  if (HelpHandController::isThisTutorial && hand && hand->activeSelf()) return SeaPlayer::decide();
  std::vector<OrderEntry> orders = byPatience();
  auto drag = [&](const std::string& key, Vec3 from, Vec3 to) {
    if (banned(key)) return false;
    note(key);
    queueDrag(from, to);
    return true;
  };
  auto tapAt = [&](const std::string& key, Vec3 at) {
    if (banned(key)) return false;
    note(key);
    queueTap(at);
    return true;
  };
  // What stands ready goes to the least patient customer who ordered it; a milk packet is taken
  // from the crate straight to the customer.
  for (const OrderEntry& o : orders) {
    GameObject* who = &o.customer->gameObject();
    if (o.product == kMilk) {
      GameObject* crate = h_.find("MilkCrate");
      if (shown(crate) && drag("milk>" + who->name(), pos(crate), pos(who))) return true;
      continue;
    }
    std::vector<GameObject*> ready = readyItems(o.product);
    if (!ready.empty() && drag("serve:" + ready.front()->name(), pos(ready.front()), pos(who))) return true;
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
    if (free && demandFor(orders, j.product) > static_cast<int>(readyItems(j.product).size()) &&
        drag(std::string("fruit>") + j.juicer, pos(basket), pos(juicer)))
      return true;
  }
  if (GameObject* tea = h_.find("TeaMachine"); shown(tea)) {
    auto* machine = tea->getComponent<TeaController>();
    if (machine->isEmpty && demandFor(orders, kIceTea) > static_cast<int>(readyItems(kIceTea).size()) &&
        tapAt("tea machine", pos(tea) + Vec3{0, 0.5f, 0}))
      return true;
  }
  if (GameObject* cart = h_.find("BatchCart"); shown(cart)) {
    auto* machine = cart->getComponent<PopCornController>();
    if (!machine->isProcessing && demandFor(orders, kCaramel) > static_cast<int>(readyItems(kCaramel).size()) &&
        tapAt("batch cart", pos(cart) + Vec3{0, 0.4f, 0}))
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
  auto drag = [&](const std::string& key, Vec3 from, Vec3 to) {
    if (banned(key)) return false;
    note(key);
    queueDrag(from, to);
    return true;
  };
  // A ready coffee to the least patient customer who ordered one.
  std::vector<GameObject*> ready = machineDrinks(kCoffee, true);
  for (const OrderEntry& o : orders) {
    if (o.product != kCoffee || ready.empty()) continue;
    if (drag("serve:" + ready.front()->name(), pos(ready.front()), pos(&o.customer->gameObject()))) return true;
  }
  // One more on the machine while fewer are ready or brewing than are wanted.
  int wanted = demandFor(orders, kCoffee);
  int supply = static_cast<int>(ready.size() + machineDrinks(kCoffee, false).size());
  GameObject* stack = h_.find("CupStack");
  GameObject* machine = h_.find("CoffeeMaker");
  if (supply < wanted && shown(stack) && shown(machine) && machine->getComponent<CoffeeMakerController>()->isEmpty &&
      drag("cup>coffee", pos(stack), pos(machine)))
    return true;
  return AutoPlayer::decide();
}

std::string rushScene(int theme) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  if (!c || c->scenes.rush.empty()) throw std::invalid_argument("theme " + std::to_string(theme) + " has no rush");
  return c->scenes.rush;
}

std::unique_ptr<AutoPlayer> makePlayer(int theme, game::Harness& h, const Pace& pace, uint64_t seed) {
  switch (theme) {
    case 2:
      return std::make_unique<SeaFullPlayer>(h, pace, seed);
    case 3:
      return std::make_unique<HomePlayer>(h, pace, seed);
    case 4:
      return std::make_unique<BakeryPlayer>(h, pace, seed);
    default:
      return std::make_unique<RestaurantFullPlayer>(h, pace, seed);
  }
}

}  // namespace autoplay
