#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/harness.h"
#include "autoplay/bakery_player.h"
#include "autoplay/home_player.h"
#include "autoplay/orders.h"
#include "autoplay/rush_player.h"
#include "autoplay/sea_player.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "services/screen_helpers.h"
#include "stations/chicken_leg_controller.h"
#include "stations/chicken_leg_mover.h"
#include "stations/cook_and_serve_mover.h"
#include "stations/display_case.h"
#include "stations/grill_controller.h"
#include "stations/hot_dog_pan_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/paneer_tikka_controller.h"
#include "stations/paneer_tikka_mover.h"
#include "stations/product_mover.h"
#include "stations/spice_powder_controller.h"
#include "stations/station_dispenser.h"
#include "stations/stocked_dispenser.h"
#include "stations/tako_shell_controller.h"
#include "stations/tako_stuff_controller.h"
#include "stations/tako_stuff_mover.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace autoplay {

namespace {

constexpr int kFps = 50;

// Restaurant ingredient IDs that must be cooked before they go on a plate, and the ID that
// rides along with them (the spice is added by the cooked leg or paneer itself).
bool cooked(int id) { return id == 2 || id == 3 || id == 4 || id == 6 || id == 10 || id == 11 || id == 13; }
bool hotDogGrill(int id) { return id == 6; }

// Tap here to dismiss a hint bubble: the customers' wall, clear of the HUD and of every station.
constexpr Vec3 kEmptySpot{4.5f, 3.5f, 0};

Vec3 pos(const GameObject* g) { return g->transform().position(); }

// Where a press finds an object: the middle of its collider (pictures may be offset).
Vec3 pressPoint(const GameObject* g) {
  if (auto* c = g->getComponent<engine::BoxCollider>()) {
    Vec3 mn, mx;
    c->worldBounds(mn, mx);
    return {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0};
  }
  return pos(g);
}

// Distance on the screen plane; z is ignored, so depth does not lengthen a drag.
float dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Ingredient ID of a piece made at a station, or 0.
int pieceId(const GameObject* g) {
  // A ProductMover carries its own ID; the other movers stand for one fixed ID each. 0 makes
  // pieces() skip the object.
  if (auto* m = g->getComponent<ProductMover>()) return m->factoryID;
  if (g->getComponent<ChickenLegMover>()) return 10;
  if (g->getComponent<PaneerTikkaMover>()) return 11;
  if (g->getComponent<TakoStuffMover>()) return 13;
  return 0;
}

// Holds a bare object pointer, so the list is built anew for a decision and not kept across
// frames.
struct Piece {
  GameObject* obj;
  int id;
  bool ready;  // cooked and free to be picked up
  bool raw;    // lying on its processor, not yet cooked
  bool needsSpice;
};

// Everything lying on a processor, cooked or not.
std::vector<Piece> pieces() {
  std::vector<Piece> out;
  for (const char* tag : {"ingredient", "rawIngredient", "ChickenLeg", "PaneerTikka"}) {
    for (GameObject* g : engine::findAllWithTag(tag)) {
      int id = pieceId(g);
      // Dispensers share the "ingredient" tag, as sourceOf() relies on; having no mover, they get
      // 0 here and drop out.
      if (!id) continue;
      Piece p{g, id, false, false, false};
      if (auto* m = g->getComponent<ProductMover>()) {
        if (m->isOverburned) continue;
        // Being processed is not enough: the tag must also be "ingredient". A processed piece
        // under another tag is neither ready nor raw and is left out of the list.
        p.ready = m->isProcessed && g->tag() == "ingredient";
        p.raw = m->isProcessing && !m->isProcessed;
      } else if (auto* c = g->getComponent<CookAndServeMover>()) {
        if (c->isOverburned) continue;
        p.ready = c->isProcessed && g->tag() == "ingredient";
        p.raw = c->isProcessing && !c->isProcessed;
        // Spice is wanted only while a leg or paneer is still cooking and has none yet, so a
        // finished piece never asks for it.
        p.needsSpice = p.raw && (id == 10 || id == 11) && !c->isSpiceMix;
      }
      if (p.ready || p.raw) out.push_back(p);
    }
  }
  return out;
}

// The dispenser an ingredient comes from, and whether it can give one now.
struct Source {
  GameObject* obj = nullptr;
  bool empty = false;
  bool busy = false;
};

// Returns the first active dispenser that matches, or a null obj if there is none. Only dispensers
// with a stock count can report empty, and only IngredientsController can report busy; legs,
// paneer, tako stuff and spice come back as neither.
Source sourceOf(int id) {
  Source s;
  auto pressable = [](GameObject* g) { return g && g->activeInHierarchy(); };
  for (GameObject* g : engine::findAllWithTag("ingredient")) {
    if (!pressable(g)) continue;
    if (auto* d = g->getComponent<IngredientsController>(); d && d->factoryID == id) {
      s.obj = g;
      s.empty = d->availableItemsCount <= 0;
      s.busy = !d->canCreate;
      return s;
    }
    if (id == 12) {
      if (auto* t = g->getComponent<TakoShellController>()) {
        s.obj = g;
        s.empty = t->availableItemsCount <= 0;
        return s;
      }
    }
    if ((id == 10 && g->getComponent<ChickenLegController>()) ||
        (id == 11 && g->getComponent<PaneerTikkaController>()) ||
        (id == 13 && g->getComponent<TakoStuffController>()) || (id == 9 && g->getComponent<SpicePowderController>())) {
      s.obj = g;
      return s;
    }
  }
  return s;
}

// A free processor for an ingredient: the hot-dog grill for sausages, else a grill.
GameObject* freeProcessor(int id) {
  // A null result means there is no free place now, and the caller goes on to another ingredient.
  // A processor with a burnt piece does not count as free even if it says it is empty.
  if (hotDogGrill(id)) {
    for (GameObject* g : engine::findAllWithTag("hotdoggrill")) {
      auto* p = g->getComponent<HotDogPanController>();
      if (p && p->isEmpty && !p->isOverburned) return g;
    }
    return nullptr;
  }
  for (GameObject* g : engine::findAllWithTag("grill")) {
    auto* p = g->getComponent<GrillController>();
    if (p && p->isEmpty && !p->isOverburned) return g;
  }
  return nullptr;
}

// Tells whether a plate holding a can still become dish b: {2, 5} fits {2, 5, 7}, {5} does not,
// and an empty plate fits everything. The size test must come first, since std::equal would
// otherwise read past the end of b.
bool isPrefix(const std::vector<int>& a, const std::vector<int>& b) {
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

using Order = OrderEntry;
std::vector<Order> openOrders() { return openOrderEntries(); }

CustomerController* customerNamed(const std::string& name) {
  GameObject* g = engine::findObject(name);
  return g ? g->getComponent<CustomerController>() : nullptr;
}

}  // namespace

// Gives one entry for each dish still owed, so a customer with two unserved dishes appears twice.
std::vector<OrderEntry> openOrderEntries() {
  std::vector<OrderEntry> out;
  for (GameObject* g : engine::findAllWithTag("customer")) {
    auto* c = g->getComponent<CustomerController>();
    if (!c || !c->isAbleToRecieve || c->isLeaving || c->isThisDead) continue;
    for (size_t i = 0; i < c->customerNeeds.size() && i < c->IngredientsList.size(); ++i) {
      // servedMark may be shorter than the list of needs; a dish without a mark counts as
      // unserved.
      if (i < c->servedMark.size() && c->servedMark[i]) continue;
      // The entry keeps its index in the customer's full list, so it still names the same dish
      // after an earlier one is served. Jobs are matched on that index.
      out.push_back(
          {c, static_cast<int>(i), c->IngredientsList[i], c->currentCustomerPatience, c->customerNeeds[i] + 1});
    }
  }
  return out;
}

Pace expertPace() { return {"expert", 0.05f, 0.2f, 30.0f, 0.02f, 3}; }

// A person who plays now and then: about 0.7 s to see what is next and reach for it, a
// deliberate drag, and two dishes in hand at most.
Pace casualPace() { return {"casual", 0.7f, 0.4f, 9.0f, 0.1f, 2}; }

// Someone playing for the first time: 1.2 s to find the next thing to do, a drag of about
// 0.8 s that aims with care, one customer's order at a time, and now and then a slip.
Pace novicePace() {
  Pace p{"novice", 1.2f, 0.4f, 9.0f, 0.15f, 1};
  p.dragSeconds = 0.8f;
  p.oneOrderAtATime = true;
  p.wrongPickChance = 0.06f;
  p.latePickupChance = 0.2f;
  p.lateMinSeconds = 2;
  p.lateMaxSeconds = 8;
  p.shortDropChance = 0.15f;
  return p;
}

Pace paceByName(const std::string& name) {
  if (name == "expert") return expertPace();
  if (name == "casual") return casualPace();
  if (name == "novice") return novicePace();
  throw std::invalid_argument("unknown pace '" + name + "' (expert, casual or novice)");
}

AutoPlayer::AutoPlayer(game::Harness& h, Pace pace, uint64_t seed)
    : h_(h),
      pace_(std::move(pace)),
      rng_(seed * 0x9E3779B97F4A7C15ull + 1),
      slipRng_(seed * 0xD1B54A32D192ED03ull + 7) {}

// The jitter is a share of the reaction time: 0.7 s with a jitter of 0.4 gives 21 to 49 frames
// around a middle of 35. The clamp to 0 matters when the jitter is above 1 and the product could
// turn negative.
int AutoPlayer::reactionFrames() {
  std::uniform_real_distribution<float> u(-1, 1);
  float s = pace_.reactionSeconds * (1 + pace_.reactionJitter * u(rng_));
  return std::max(0, static_cast<int>(std::lround(s * kFps)));
}

void AutoPlayer::queueWait() {
  for (int i = reactionFrames(); i > 0; --i) queue_.push_back({});
}

void AutoPlayer::queueTap(Vec3 at) {
  queueWait();
  // Press and release are separate ops, so the game steps once with the finger down and can see
  // the tap.
  queue_.push_back({Op::Press, at, {}});
  queue_.push_back({Op::Release, at, {}});
}

void AutoPlayer::queueUiTap(const std::string& path) {
  queueWait();
  // The path is handed to the harness only when this op is played, after the reaction wait.
  queue_.push_back({Op::PressUi, {}, path});
  queue_.push_back({Op::Release, {}, {}});
}

void AutoPlayer::queueDrag(Vec3 from, Vec3 to, int holdFrames) {
  queueWait();
  queue_.push_back({Op::Press, from, {}});
  for (int i = static_cast<int>(std::lround(pace_.holdSeconds * kFps)) - 1; i > 0; --i) queue_.push_back({});
  int n = std::max(2, static_cast<int>(std::ceil(dist(from, to) / pace_.dragUnitsPerSecond * kFps)));
  n = std::max(n, static_cast<int>(std::lround(pace_.dragSeconds * kFps)));
  for (int k = 1; k <= n; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(n);
    queue_.push_back({Op::Move, from + (to - from) * t, {}});
  }
  for (int i = 0; i < holdFrames; ++i) queue_.push_back({});
  queue_.push_back({Op::Release, to, {}});
}

// The pointer leads into jobs_, so don't keep it across dropClosedJobs() or assignPlates(), which
// change that list.
AutoPlayer::Job* AutoPlayer::jobOf(const std::string& plate) {
  for (auto& [p, j] : jobs_) {
    if (p == plate) return &j;
  }
  return nullptr;
}

// A job lives only as long as its order entry is still open. It stores the customer's name, not a
// pointer, so a customer who has been destroyed is simply not found. Run this before
// assignPlates(), so that freed plates can get a new order in the same decision.
void AutoPlayer::dropClosedJobs(const std::vector<OrderEntry>& orders) {
  std::erase_if(jobs_, [&](const auto& pj) {
    return std::none_of(orders.begin(), orders.end(), [&](const OrderEntry& o) {
      return o.customer->gameObject().name() == pj.second.customer && o.entry == pj.second.entry;
    });
  });
}

// Keeps two plates from being filled for the same dish.
bool AutoPlayer::taken(const OrderEntry& o) const {
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const auto& pj) {
    return pj.second.customer == o.customer->gameObject().name() && pj.second.entry == o.entry;
  });
}

// Gives each plate without a job the first order that fits what is already on it. The caller's
// sorting of the orders is thus the priority; fits receives the plate's contents first and the
// recipe second.
void AutoPlayer::assignPlates(const std::vector<std::pair<GameObject*, PlateController*>>& plates,
                              const std::vector<OrderEntry>& orders,
                              bool (*fits)(const std::vector<int>&, const std::vector<int>&)) {
  for (const auto& [g, p] : plates) {
    if (jobOf(g->name())) continue;
    bool loaded = !p->deliveredProduct.empty();
    // The limit on dishes in hand holds back empty plates only. A loaded plate may always look for
    // an order, as its food would otherwise be thrown away.
    if (!loaded && static_cast<int>(jobs_.size()) >= pace_.platesAtOnce) continue;
    for (const OrderEntry& o : orders) {
      if (taken(o) || !fits(p->deliveredProduct, o.recipe)) continue;
      // A new dish is not begun for someone with less than 3 patience left, but a loaded plate may
      // still go to them.
      if (!loaded && o.patience < 3) continue;
      jobs_.emplace_back(g->name(), Job{o.customer->gameObject().name(), o.entry, o.recipe});
      break;
    }
  }
}

// A ban ends by itself once frame_ reaches its limit.
bool AutoPlayer::banned(const std::string& key) const {
  for (const auto& [k, until] : bans_) {
    if (k == key && frame_ < until) return true;
  }
  return false;
}

void AutoPlayer::trace(const std::string& what) const {
  static const bool on = std::getenv("AUTOPLAY_TRACE") != nullptr;
  if (on) std::fprintf(stderr, "%7.2f %s\n", static_cast<double>(frame_) / kFps, what.c_str());
}

bool AutoPlayer::tryDrag(const std::string& key, Vec3 from, Vec3 to, int holdFrames) {
  if (banned(key)) return false;
  note(key);
  queueDrag(from, to, holdFrames);
  return true;
}

bool AutoPlayer::tryTap(const std::string& key, Vec3 at) {
  if (banned(key)) return false;
  note(key);
  queueTap(at);
  return true;
}

void AutoPlayer::note(const std::string& key) {
  trace(key);
  repeats_ = key == lastKey_ ? repeats_ + 1 : 1;
  lastKey_ = key;
  if (repeats_ >= 4) {
    bans_.emplace_back(key, frame_ + 3 * kFps);
    repeats_ = 0;
  }
}

void AutoPlayer::keepToOneOrder(std::vector<OrderEntry>& orders) {
  if (!pace_.oneOrderAtATime) return;
  auto of = [&](const std::string& name) {
    return std::any_of(orders.begin(), orders.end(),
                       [&](const OrderEntry& o) { return o.customer->gameObject().name() == name; });
  };
  if (serving_.empty() || !of(serving_)) {
    serving_.clear();
    // The first one who can still be served: one about to leave is not begun.
    for (const OrderEntry& o : orders) {
      if (o.patience >= 3) {
        serving_ = o.customer->gameObject().name();
        trace("serving " + serving_);
        break;
      }
    }
  }
  std::erase_if(orders, [&](const OrderEntry& o) { return o.customer->gameObject().name() != serving_; });
}

bool AutoPlayer::slip(float chance) {
  if (chance <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(slipRng_) < chance;
}

bool AutoPlayer::slipWrongPick(GameObject* meant) {
  if (pace_.wrongPickChance <= 0 || !meant || HelpHandController::isThisTutorial) return false;
  GameObject* bin = engine::findWithTag("trashbin");
  if (!bin || !slip(pace_.wrongPickChance)) return false;
  // The nearest other box, jar or bowl within a hand's width: what a hand that reached a
  // little wrong would have closed on. A case of ready pieces or an empty box is not taken.
  GameObject* wrong = nullptr;
  float best = 2.5f;
  for (GameObject* g : engine::SceneManager::activeScene()->objects()) {
    if (g == meant || g->destroyRequested() || !g->activeInHierarchy()) continue;
    auto* d = g->getComponent<StationDispenser>();
    if (!d || !d->enabled() || g->getComponent<DisplayCase>()) continue;
    if (auto* s = g->getComponent<StockedDispenser>(); s && s->availableItemsCount <= 0) continue;
    auto* c = g->getComponent<engine::BoxCollider>();
    if (!c || !c->enabled()) continue;
    float d2 = dist(pressPoint(g), pressPoint(meant));
    if (d2 < best) best = d2, wrong = g;
  }
  if (!wrong) return false;
  trace("slip: took " + wrong->name() + " for " + meant->name());
  queueDrag(pressPoint(wrong), pos(bin));
  ++slips_.wrongPicks;
  ++trashed_;
  return true;
}

bool AutoPlayer::noticed(const GameObject* ready) {
  if (!ready) return true;
  std::erase_if(seen_, [](const auto& s) { return !engine::findObject(s.first); });
  for (const auto& [name, at] : seen_) {
    if (name == ready->name()) return frame_ >= at;
  }
  if (pace_.latePickupChance <= 0) return true;
  long at = frame_;
  if (slip(pace_.latePickupChance)) {
    float late = std::uniform_real_distribution<float>(pace_.lateMinSeconds, pace_.lateMaxSeconds)(slipRng_);
    at += std::lround(late * kFps);
    ++slips_.latePickups;
    trace("slip: " + ready->name() + " seen late");
  }
  seen_.emplace_back(ready->name(), at);
  return frame_ >= at;
}

Vec3 AutoPlayer::dropPoint(Vec3 from, Vec3 to) {
  float d = dist(from, to);
  if (pace_.shortDropChance <= 0 || !slip(pace_.shortDropChance)) return to;
  // Let go well before the customer: the carried thing rides up to a unit and a bit off the
  // finger, so 3.3 units or more keep it out of their reach (2). Another customer on the way
  // may be offered it instead, as a person's early release would; the bin (which would take a
  // plate) is kept clear of.
  float shortBy = std::uniform_real_distribution<float>(3.3f, 4.2f)(slipRng_);
  if (shortBy > d - 0.5f) return to;
  Vec3 at = to + (from - to) * (shortBy / d);
  GameObject* bin = engine::findWithTag("trashbin");
  if (bin && dist(at, pos(bin)) < 3.2f) return to;
  trace("slip: let go short");
  ++slips_.shortDrops;
  return at;
}

void AutoPlayer::frame() {
  if (next_ >= queue_.size()) {
    queue_.clear();
    next_ = 0;
    // A decide() that returns true must have queued at least one op, because queue_[next_] is read
    // right below without a check.
    if (!decide()) {
      // With nothing to do, wait five frames, so an idle player looks at the scene ten times a
      // second.
      for (int i = 0; i < 5; ++i) queue_.push_back({});
    }
  }
  const Op& op = queue_[next_++];
  switch (op.kind) {
    case Op::Press:
      h_.press(op.at);
      break;
    case Op::Move:
      h_.move(op.at);
      break;
    case Op::Release:
      h_.release();
      break;
    case Op::PressUi:
      h_.press(op.ui);
      break;
    case Op::None:
      break;
  }
  h_.step();
  ++frame_;
}

// Answers at most one pop-up per call and returns true if a gesture was queued, in which case the
// caller should decide nothing else.
bool AutoPlayer::answerPopUps(const std::string& purchasePanel) {
  if (GameObject* holder = h_.find("BuyAlert"); holder && holder->childCount() > 0 && holder->child(0)->activeSelf()) {
    note("dismiss hint");
    queueTap(kEmptySpot);
    return true;
  }
  if (GameObject* panel = h_.find(purchasePanel); panel && panel->activeSelf()) {
    auto* shop = panel->getComponent<IngredientPurchaseController>();
    float coins = engine::Prefs::getFloat(keys::gameCoin);
    // Strictly more than the cost of five is needed: at a price of 10, 51 coins buy and 50 close
    // the panel.
    if (shop && coins > shop->price * 5) {
      queueUiTap(purchasePanel + "/5");
      bought_ += 5;
    } else {
      // Closing is not noted, so opening and closing the same dispenser's panel over and over
      // still counts as repeats of its "buy:" key and ends in a ban.
      queueUiTap(purchasePanel + "/Close");
    }
    return true;
  }
  if (GameObject* chef = h_.find("LevelHUD/GameCharacter"); chef && chef->activeSelf()) {
    note("start tutorial");
    queueUiTap("LevelHUD/GameCharacter/Speech/StartButton");
    return true;
  }
  return false;
}

bool AutoPlayer::decide() {
  if (MainGameController::gameIsFinished) return false;

  // Pop-ups first: they stop the kitchen until they are answered.
  if (answerPopUps("RestaurantPlates/IngredientPurchasePanel")) return true;
  if (engine::Time::timeScale() < 0.5f) return false;  // paused by something else; wait

  GameObject* bin = engine::findWithTag("trashbin");
  std::vector<std::pair<GameObject*, PlateController*>> plates;
  for (GameObject* g : engine::findAllWithTag("serverPlate")) {
    if (auto* p = g->getComponent<PlateController>()) plates.emplace_back(g, p);
  }

  auto act = [&](const std::string& key, Vec3 from, Vec3 to) { return tryDrag(key, from, to); };

  // Burnt pieces go to the bin before they block a grill any longer.
  for (GameObject* g : engine::findAllWithTag("overburnedIngredient")) {
    if (bin && act("bin:" + g->name(), pos(g), pos(bin))) {
      ++trashed_;
      return true;
    }
  }

  // Keep each plate's job up to date: drop those whose customer left or was served.
  std::vector<Order> orders = openOrders();
  // What is handed straight over needs no plate (the full players make it).
  std::erase_if(orders, [](const Order& o) { return o.recipe.empty(); });
  dropClosedJobs(orders);

  // Most urgent customers first; one who will be gone before a dish could reach them is left.
  std::sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.patience < b.patience; });
  keepToOneOrder(orders);
  assignPlates(plates, orders, isPrefix);

  // A plate nobody can take (its customer left, or it went wrong) is emptied into the bin.
  for (auto& [g, p] : plates) {
    if (p->itemOnPlate <= 0 || p->deliveredProduct.empty()) continue;
    Job* j = jobOf(g->name());
    if ((!j || !isPrefix(p->deliveredProduct, j->recipe)) && bin) {
      if (act("bin:" + g->name(), pos(g), pos(bin))) {
        ++trashed_;
        return true;
      }
    }
  }

  // Finished dishes to their customers.
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    if (!j || p->deliveredProduct != j->recipe) continue;
    if (CustomerController* c = customerNamed(j->customer)) {
      if (act("serve:" + g->name(), pos(g), dropPoint(pos(g), pos(&c->gameObject())))) return true;
    }
  }

  bool tutorial = HelpHandController::isThisTutorial;
  std::vector<Piece> onGrills = pieces();

  // Cooked pieces onto the plates that want them next, before they burn.
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    if (!j || p->deliveredProduct.size() >= j->recipe.size()) continue;
    int next = j->recipe[p->deliveredProduct.size()];
    if (!cooked(next)) continue;
    for (const Piece& pc : onGrills) {
      if (pc.ready && pc.id == next && noticed(pc.obj) &&
          act("plate:" + pc.obj->name() + ">" + g->name(), pos(pc.obj), pos(g)))
        return true;
    }
  }

  // Spice on a waiting leg or paneer.
  for (const Piece& pc : onGrills) {
    if (!pc.needsSpice) continue;
    Source s = sourceOf(9);
    GameObject* grill = pc.obj->transform().parent() ? &pc.obj->transform().parent()->gameObject() : nullptr;
    if (!s.obj || !grill || banned("spice:" + grill->name())) continue;
    if (slipWrongPick(s.obj) || act("spice:" + grill->name(), pos(s.obj), pos(grill))) return true;
  }

  // Put on the grill what the plates will need, as many as they need between them.
  std::map<int, int> want, have;
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    if (!j) continue;
    for (size_t k = p->deliveredProduct.size(); k < j->recipe.size(); ++k) {
      if (tutorial && k > p->deliveredProduct.size()) break;  // the tutorial opens one step at a time
      if (cooked(j->recipe[k])) want[j->recipe[k]] += 1;
    }
  }
  for (const Piece& pc : onGrills) have[pc.id] += 1;
  for (auto& [id, n] : want) {
    if (have[id] >= n) continue;
    GameObject* grill = freeProcessor(id);
    Source s = sourceOf(id);
    if (!grill || !s.obj || s.busy) continue;
    if (s.empty) {
      if (banned("buy:" + s.obj->name())) continue;
      note("buy:" + s.obj->name());
      queueTap(pos(s.obj));
      return true;
    }
    std::string key = "cook:" + s.obj->name() + ">" + grill->name();
    if (!banned(key) && (slipWrongPick(s.obj) || act(key, pos(s.obj), pos(grill)))) return true;
  }

  // Plain ingredients straight onto the plates.
  for (auto& [g, p] : plates) {
    Job* j = jobOf(g->name());
    if (!j || p->deliveredProduct.size() >= j->recipe.size()) continue;
    int next = j->recipe[p->deliveredProduct.size()];
    if (cooked(next)) continue;
    Source s = sourceOf(next);
    if (!s.obj || s.busy) continue;
    if (s.empty) {
      if (banned("buy:" + s.obj->name())) continue;
      note("buy:" + s.obj->name());
      queueTap(pos(s.obj));
      return true;
    }
    std::string key = "add:" + s.obj->name() + ">" + g->name();
    if (!banned(key) && (slipWrongPick(s.obj) || act(key, pos(s.obj), pos(g)))) return true;
  }
  return false;
}

LevelResult playLevel(const PlayOptions& o) {
  game::HarnessOptions ho;
  ho.assets = o.assets;
  ho.seed = o.seed;
  ho.offscreen = !o.screenshot.empty();
  ho.width = o.width;
  ho.height = o.height;
  game::Harness h(ho);
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.prefs().setFloat(keys::gameCoin, o.startCoins);
  h.setLevel(o.theme, o.rush ? Globals::maxAllowedLevel : o.level);
  h.load(o.rush ? rushScene(o.theme) : screens::playScene(o.theme));

  std::unique_ptr<AutoPlayer> playing = makePlayer(o.theme, h, o.pace, o.seed);
  AutoPlayer& player = *playing;
  int budget = static_cast<int>(o.maxSeconds * kFps);
  int frames = 0;
  int shotFrame = o.screenshot.empty() ? -1 : static_cast<int>(o.screenshotAt * kFps);
  bool shotTaken = false;
  for (; frames < budget && !MainGameController::gameIsFinished; ++frames) {
    if (frames == shotFrame && !h.screenshot(o.screenshot)) {
      throw std::runtime_error(o.screenshot + ": the screenshot could not be written");
    }
    if (o.screenshotAt == PlayOptions::kAtPurchase && !shotTaken) {
      GameObject* panel = h.find("IngredientPurchasePanel");
      if (panel && panel->activeSelf()) {
        shotTaken = true;
        if (!h.screenshot(o.screenshot))
          throw std::runtime_error(o.screenshot + ": the screenshot could not be written");
      }
    }
    if (o.idle) {
      h.step();
    } else {
      player.frame();
    }
  }
  h.step(5);  // let the results settle into the store
  if (!o.screenshot.empty() && o.screenshotAt == PlayOptions::kAtEnd) {
    h.step(6 * kFps);  // the panel drops in and its coins count up
    if (!h.screenshot(o.screenshot)) throw std::runtime_error(o.screenshot + ": the screenshot could not be written");
  }

  LevelResult r;
  r.level = o.rush ? kRushLevel : o.level;
  r.pace = o.idle ? "idle" : o.pace.name;
  r.seed = o.seed;
  r.finished = MainGameController::gameIsFinished;
  r.coins = MainGameController::totalMoneyMade;
  r.target = MainGameController::requiredBalance;
  r.won = r.finished && (o.rush ? r.coins > r.target : r.coins >= r.target);
  r.stars = r.won && !o.rush ? h.prefs().getInt(keys::star(o.theme, o.level)) : 0;
  r.customers = MainGameController::allCustomer;
  r.served = MainGameController::satisfiedCustomers;
  r.lost = r.customers - r.served;
  r.waste = MainGameController::ingredientsUnused;
  r.trashed = player.trashed();
  r.bought = player.bought();
  r.seconds = static_cast<double>(frames) / kFps;
  r.slips = player.slips();
  return r;
}

}  // namespace autoplay
