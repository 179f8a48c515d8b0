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
#include "stations/side_request_mover.h"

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

}  // namespace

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
      return std::make_unique<SeaPlayer>(h, pace, seed);
    case 3:
      return std::make_unique<HomePlayer>(h, pace, seed);
    case 4:
      return std::make_unique<BakeryPlayer>(h, pace, seed);
    default:
      return std::make_unique<RestaurantFullPlayer>(h, pace, seed);
  }
}

}  // namespace autoplay
