/*
 * Runs one customer from entry to exit. awake draws the order, copies its ingredient lists and
 * fills a hidden bubble; WalkToSeat then moves the customer in, opens the bubble and raises the
 * flag that makes update start the patience drain. Plates, handed-over products and auto-serve all
 * end in OnCorrectMatch, which settles once every entry is served; running out of patience skips
 * straight to leave. leave pays once, drops the customer from the controller's active list, walks
 * it off and frees the seat. customerNeeds, IngredientsList and servedMark run in parallel, so one
 * entry index must fit all three.
 */
#include "levelplay/customer_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/level_flags.h"
#include "core/saved_keys.h"
#include "core/wallet.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/loader.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "levelplay/candy_controller.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/hud/text_mesh_controller.h"
#include "levelplay/look_wobble.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "levelplay/product_manager.h"
#include "levelplay/wish_pop_up_script.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// World units; a target at exactly this distance is out of reach, since the tests use a strict
// less-than.
constexpr float kReach = 2.0f;
const Vec3 kBubbleSmall{0.1f, 0.1f, 0.1f};

bool tutorialLevel() { return HelpHandControllerStatics::isThisTutorial; }

// Null for an index outside the table or an empty slot, so callers can pass an order index
// unchecked and test only the result.
ProductManager* productAt(const std::vector<engine::Prefab>& table, int index) {
  if (index < 0 || index >= static_cast<int>(table.size()) || !table[static_cast<size_t>(index)]) return nullptr;
  return table[static_cast<size_t>(index)]->get<ProductManager>();
}

// Uses the prototype's own name when there is one, otherwise the last part of the prefab's path:
// "products/pie" gives "pie", and a name without a slash is returned whole. leave turns the result
// into a counter key.
std::string productObjectName(const engine::Prefab& p) {
  if (!p) return "";
  if (p->prototype) return p->prototype->name();
  auto slash = p->name.rfind('/');
  return slash == std::string::npos ? p->name : p->name.substr(slash + 1);
}

// Never cuts off a sound. All of a customer's sounds share the one source on its object, so an
// acceptance sound asked for while the refusal sound still plays is dropped, not queued.
void playIfIdle(GameObject& g, const engine::Sound& clip) {
  if (!clip || !Globals::isSoundOn) return;
  auto* src = g.getComponent<engine::AudioSource>();
  if (!src || src->isPlaying()) return;
  src->clip = clip;
  src->play();
}

float distanceTo(const GameObject* a, const GameObject* b) {
  return Vec3::distance(a->transform().position(), b->transform().position());
}

}  // namespace

// Null when awake found no tagged object or when it has gone since, so every caller tests the
// result before use.
MainGameController* CustomerController::gameController() const {
  return gameController_ ? gameController_->getComponent<MainGameController>() : nullptr;
}

// The tables are named by theme number (availableProductTheme2 is theme 2's); a theme past them
// reads the first pair.
const std::vector<engine::Prefab>& CustomerController::ProductTable() const {
  const std::vector<engine::Prefab>* tables[] = {&availableProducts, &availableProductTheme2, &availableProductTheme3,
                                                 &availableProductTheme4};
  return *core::tableOfTheme(tables, Globals::currentTheme);
}

const std::vector<engine::Prefab>& CustomerController::PictureTable() const {
  // Must list the themes in the same order as ProductTable: BuildBubble uses one index for both
  // the product and its picture.
  const std::vector<engine::Prefab>* tables[] = {&availableProductsToShow, &availableProductsToShowTheme2,
                                                 &availableProductsToShowTheme3, &availableProductsToShowTheme4};
  return *core::tableOfTheme(tables, Globals::currentTheme);
}

// The order of steps matters here: ChooseOrder settles customerNeeds and wishCount, BuildBubble
// picks the frame by wishCount, and the ingredient lists are then copied entry by entry from
// customerNeeds.
void CustomerController::awake() {
  if (!face) face = getComponent<engine::SpriteRenderer>();
  if (requestBubble) requestBubble->setActive(false);
  isOnSeat = isLeaving = isAbleToRecieve = isThisDead = isMoneyGiven = false;
  patienceBarSliderFlag = false;
  // This total stays fixed for the customer's life. It is the full length of the patience bar, the
  // base of the mood thresholds and the time scale of the speed bonus.
  customerPatience = Globals::customerPatience + 30.0f;
  currentCustomerPatience = customerPatience;
  moodIndex = 0;
  // The speed bonus counts from here, so the walk to the seat already uses up part of it.
  creationTime = engine::Time::time();
  startingPosition = transform().position();
  // Shifts the phase of the walking bob, so that customers walking in together do not rise and
  // fall in step.
  timeVariance = engine::Random::value();
  gameController_ = engine::findWithTag("GameController");
  deliveryPlate = engine::findWithTag("serverPlate");

  customerName = "Customer_" + std::to_string(engine::Random::range(100, 10000));
  gameObject().setName(customerName);

  // The upper bound of the integer range is exclusive, as the list draw in ChooseOrder also relies
  // on, so from level 20 on a customer wants one or two products.
  wishCount = Globals::currentLavel < 20 ? 1 : engine::Random::range(1, 3);
  ChooseOrder();
  BuildBubble();
  IngredientsList.clear();
  for (int index : customerNeeds) {
    std::vector<int> ids;
    if (ProductManager* pm = productAt(ProductTable(), index)) {
      // Takes the smaller of the declared count and the real list length, so a count set too high
      // cannot read past the end: a count of 5 with 3 IDs copies 3.
      int n = std::min<int>(pm->totalIngredients, static_cast<int>(pm->ingredientsIDs.size()));
      ids.assign(pm->ingredientsIDs.begin(), pm->ingredientsIDs.begin() + n);
    }
    // Pushed even when the product was not found, as an empty list, to keep the entries lined up
    // with customerNeeds.
    IngredientsList.push_back(std::move(ids));
  }
}

void CustomerController::start() {
  startRoutine(WalkToSeat());
  startRoutine(IdleAnimation());
}

// Draws up to wishCount different products from the level's order list. The list holds 1-based
// product IDs and customerNeeds holds zero-based indices, hence the minus one at each read.
void CustomerController::ChooseOrder() {
  customerNeeds.clear();
  const std::vector<int>* list = Globals::currentOrderList();
  if (!list || list->empty()) {
    std::fprintf(stderr, "customer: no order list for theme %d level %d\n", Globals::currentTheme,
                 Globals::currentLavel);
    wishCount = 0;
    servedMark.clear();
    return;
  }
  // prevDemand is shared by all customers, so above level 20 a product is not drawn twice in a
  // row, even across two customers. With the list {3, 5} and prevDemand 2, only index 4 can be
  // drawn first; prevDemand then becomes 4 and index 2 is open again for a second entry.
  bool above20 = Globals::currentLavel > 20;
  auto allowed = [&](int i) {
    if (std::find(customerNeeds.begin(), customerNeeds.end(), i) != customerNeeds.end()) return false;
    return !(above20 && i == Globals::prevDemand);
  };
  while (static_cast<int>(customerNeeds.size()) < wishCount) {
    // A list with nothing left to draw would make the draw loop forever: take fewer entries.
    if (std::none_of(list->begin(), list->end(), [&](int v) { return allowed(v - 1); })) break;
    int i = (*list)[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list->size())))] - 1;
    // A refused draw is simply repeated. This ends because the test above has shown that at least
    // one value in the list is still allowed.
    if (!allowed(i)) continue;
    Globals::prevDemand = i;
    customerNeeds.push_back(i);
  }
  // The draw may have stopped early, and BuildBubble chooses its frame by this number, so it has
  // to match the entries really drawn.
  wishCount = static_cast<int>(customerNeeds.size());
  servedMark.assign(customerNeeds.size(), false);
}

// Prepares the bubble while it is out of sight. Frame 0 is for one product, frame 1 for two, and
// so on; a count without a frame leaves currentNeedsFrame empty, which WalkToSeat and ShowRefusal
// both allow for.
void CustomerController::BuildBubble() {
  for (auto& f : wishHolderFrame) {
    if (f) f->setActive(false);
  }
  if (wishCount < 1 || wishCount > static_cast<int>(wishHolderFrame.size())) return;
  GameObject* frame = wishHolderFrame[static_cast<size_t>(wishCount - 1)].get();
  if (!frame) return;
  frame->setActive(true);
  currentNeedsFrame = frame;
  auto* wish = frame->getComponent<WishPopUpScript>();
  if (!wish) return;
  // The bars belong to the chosen frame, so they are known only now. Patience, receiveCandy and
  // leave reach them through these members.
  patienceBarFG = wish->patienceBarFG;
  patienceBarBG = wish->patienceBarBG;
  const auto& pictures = PictureTable();
  for (size_t p = 0; p < customerNeeds.size(); ++p) {
    int index = customerNeeds[p];
    // Skips only this picture; the product stays in the order and can still be served.
    if (index < 0 || index >= static_cast<int>(pictures.size())) continue;
    ProductManager* pm = productAt(ProductTable(), index);
    wish->LoadWishImage(static_cast<int>(p), pictures[static_cast<size_t>(index)], index, pm && pm->isSideRequest,
                        Globals::currentTheme);
  }
  // Hidden again after filling, until WalkToSeat opens it at the seat.
  frame->setActive(false);
}

// Moves right by speed each second while bobbing, one step a frame, until the next step would
// reach destination.x.
engine::Routine CustomerController::WalkToSeat() {
  while (true) {
    Vec3 p = transform().position();
    p.x += engine::Time::deltaTime() * speed;
    // The bob is centred 0.25 below the starting height and swings 0.125 either way, so y stays
    // between 0.375 and 0.125 below it. It is worked out from the starting height and not from the
    // current y, so it cannot drift.
    p.y =
        startingPosition.y - 0.25f + 0.125f * std::sin(10.0f * static_cast<float>(engine::Time::time() + timeVariance));
    // Tested before the position is set, so the step that would reach the destination is not taken
    // and the customer stops just short of it.
    if (p.x >= destination.x) break;
    transform().setPosition(p);
    co_await engine::nextFrame();
  }
  // Seated where the last step left it, in front of the counter line.
  Vec3 p = transform().position();
  transform().setPosition({p.x, p.y, 0});
  isOnSeat = true;
  // A one-shot request: update clears it and starts Patience, so waiting time begins at the seat
  // and not during the walk.
  patienceBarSliderFlag = true;
  if (requestBubble) requestBubble->setActive(true);
  if (GameObject* frame = currentNeedsFrame.get()) {
    frame->setActive(true);
    engine::TweenOptions o = engine::TweenOptions::with(0, engine::Ease::InBounce);
    // The customer takes orders only when this callback arrives, one second later, once the bubble
    // has finished opening.
    o.onComplete = engine::Tween::call(frame, "OnWishAnimComplete");
    engine::Tween::scaleFrom(frame, kBubbleSmall, 1.0f, o);
  } else {
    // With no frame there is no tween to report its end, so the customer is made ready at once.
    OnWishAnimComplete();
  }
  if (tutorialLevel()) {
    if (MainGameController* gc = gameController()) gc->IntroduceCharacter();
  }
}

void CustomerController::OnWishAnimComplete() {
  // A customer may start to leave while its bubble is still opening, and must not then join the
  // active list. The second test keeps a repeated call from listing it twice.
  if (isLeaving || isAbleToRecieve) return;
  isAbleToRecieve = true;
  if (MainGameController* gc = gameController()) gc->activeCustomers.emplace_back(this);
}

// Shows the next idle frame once a second, wrapping round at the end of moodTexture. UpdateMood
// ends it by clearing canAnimate.
engine::Routine CustomerController::IdleAnimation() {
  while (canAnimate) {
    co_await engine::seconds(1.0);
    // Tested again after the wait, because the mood may have changed during that second and an
    // idle frame would then cover the mood face.
    if (!canAnimate || moodTexture.empty()) break;
    SetFace(moodTexture[static_cast<size_t>(animationIndex) % moodTexture.size()]);
    animationIndex += 1;
  }
}

// Drains patience frame by frame and sends the customer off at zero. It does not stop when the
// order is settled, so it can call StartLeaving on a customer already on its way out; leave copes
// with that.
engine::Routine CustomerController::Patience() {
  currentCustomerPatience = customerPatience;
  while (true) {
    if (currentCustomerPatience <= 0) {
      if (patienceBarFG) patienceBarFG->setActive(false);
      StartLeaving();
      co_return;
    }
    // In a tutorial patience stays full, so the player has unlimited time and the customer cannot
    // give up.
    if (!tutorialLevel()) {
      // The rate depends on the target frame rate, not the real one: at a target of 60 it is 60 *
      // 0.02 = 1.2 units a second, so a patience of 48 lasts 40 seconds.
      currentCustomerPatience -=
          engine::Time::deltaTime() * static_cast<float>(engine::Time::targetFrameRate()) * 0.02f;
    }
    if (GameObject* fg = patienceBarFG.get()) {
      Vec3 s = fg->transform().localScale();
      // The bar's x scale is the fraction left, so 12 of 48 shows as a quarter; y and z keep what
      // the frame gave them.
      fg->transform().setLocalScale({currentCustomerPatience / customerPatience, s.y, s.z});
    }
    co_await engine::nextFrame();
  }
}

void CustomerController::update() {
  if (patienceBarSliderFlag) {
    patienceBarSliderFlag = false;
    startRoutine(Patience());
  }
  if (!isLeaving) UpdateMood();
}

void CustomerController::UpdateMood() {
  // The smaller threshold comes first, since a value under a sixth is also under a half. With a
  // patience of 60, the face is mood 2 from 30 down and mood 1 from 10 down.
  if (currentCustomerPatience <= customerPatience / 6.0f) {
    moodIndex = 1;
  } else if (currentCustomerPatience <= customerPatience / 2.0f) {
    moodIndex = 2;
  } else {
    moodIndex = 0;
    // Returns before the face is touched, leaving it to the idle animation.
    return;
  }
  canAnimate = false;
  if (moodIndex < static_cast<int>(customerMoods.size())) SetFace(customerMoods[static_cast<size_t>(moodIndex)]);
}

void CustomerController::lateUpdate() { MeasureReach(); }

// Refreshes the reach flags that lastInReach searches, and greys the face as a hint that a drop
// here would be taken. Each part runs only while its kind of delivery is possible, and where
// several run, the last tint set is the one that shows.
void CustomerController::MeasureReach() {
  GameObject* self = &gameObject();
  GameObject* bubble = requestBubble.get();
  // Near the customer or near its bubble both count, so an item can be dropped on either. Candy
  // below is measured against the customer alone.
  auto within = [&](GameObject* target) {
    if (!target) return false;
    if (distanceTo(self, target) < kReach) return true;
    return bubble && distanceTo(bubble, target) < kReach;
  };
  if (PlateController::canDeliverOrder) {
    // Only a customer who can take it: one still walking in, or whose bubble is still opening,
    // would be handed the plate (the last one in reach) and refuse it for the seated one.
    isCloseEnoughToDelivery = isAbleToRecieve && within(deliveryPlate.get());
    // Greyed only while the plate is carried to it: a plate resting near a seat (the home
    // kitchen's) is not offered.
    const PlateController* plate = deliveryPlate ? deliveryPlate->getComponent<PlateController>() : nullptr;
    const bool offered = isCloseEnoughToDelivery && plate && plate->carrying();
    SetTint(offered ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
  }
  if (CandyController::canDeliverCandy) {
    // Looked up only while no candy is held in the reference, whereas the side request item below
    // is looked up again each frame.
    if (!deliveryCandy) deliveryCandy = engine::findWithTag("deliveryCandy");
    GameObject* candy = deliveryCandy.get();
    isCloseEnoughToCandy = candy && distanceTo(self, candy) < kReach;
    SetTint(isCloseEnoughToCandy ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
  }
  if (SideRequestsControllerStatics::canDeliverSideRequest) {
    deliverySideRequest = engine::findWithTag("deliverySideRequest");
    if (GameObject* item = deliverySideRequest.get()) {
      isCloseEnoughToSideRequest = within(item) && isAbleToRecieve;
      SetTint(isCloseEnoughToSideRequest ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
    }
  }
}

void CustomerController::SetFace(const engine::Sprite& s) {
  if (face && s) face->sprite = s;
}

void CustomerController::SetTint(engine::Color c) {
  if (!face) return;
  // Keeps the face's own alpha, so tinting does not undo any transparency it has.
  c.a = face->color.a;
  face->color = c;
}

// Customers can stand close enough for several to have the flag set; the last in the scene's list
// wins, so a delivery goes to one customer only.
CustomerController* CustomerController::lastInReach(bool CustomerController::*flag) {
  CustomerController* found = nullptr;
  // The customers of this frame, in a list kept from call to call.
  static std::vector<GameObject*> customers;
  engine::findAllWithTag("customer", customers);
  for (GameObject* g : customers) {
    auto* c = g->getComponent<CustomerController>();
    if (c && c->*flag) found = c;
  }
  return found;
}

// Gives the plate to the first unserved entry whose ingredients match. isCorrectProduct tells
// afterwards whether it was taken, and a refusal leaves its reasons in lastRefusal.
void CustomerController::receiveOrder(const std::vector<int>& getOrder) {
  isCorrectProduct = false;
  servedMark.resize(customerNeeds.size(), false);
  // A stale "accepted" from an earlier delivery must not empty a plate this customer refused.
  if (!isLeaving && isAbleToRecieve) {
    // The theme's rule: in order, in any order, or by count.
    const core::Catalogue* catalogue = core::Catalogue::current();
    for (size_t p = 0; p < customerNeeds.size(); ++p) {
      if (servedMark[p] || p >= IngredientsList.size()) continue;
      const std::vector<int>& want = IngredientsList[p];
      if (!catalogue || !catalogue->matches(want, getOrder)) continue;
      // The pieces of an accepted plate are used, so they come off the unused count: a three-piece
      // product takes off 3.
      MainGameController::ingredientsUnused -= static_cast<int>(want.size());
      isCorrectProduct = true;
      servedMark[p] = true;
      OnCorrectMatch(static_cast<int>(p));
      // One plate serves one entry, even if another would match it too.
      break;
    }
  }
  if (!isCorrectProduct) {
    playIfIdle(gameObject(), orderIsNotOkSfx);
    // What the plate lacks, for the bubble to show (the look shakes it and says so).
    if (isAbleToRecieve && !isLeaving) {
      // Saved first because judgePlate returns a fresh Refusal whose count is 0.
      const int count = lastRefusal.count + 1;
      lastRefusal = judgePlate(IngredientsList, servedMark, getOrder);
      lastRefusal.count = count;
      ShowRefusal();
    }
  }
}

// The bubble shakes and a note under it says what was wrong: the pieces a plate lacks or holds
// besides, with their pictures; pieces in the wrong order; or a product not ordered at all.
void CustomerController::ShowRefusal() {
  // Shakes the open frame, or failing that the bubble, or failing that the customer itself, so a
  // refusal is visible even without a frame.
  GameObject* at = currentNeedsFrame ? currentNeedsFrame.get() : requestBubble.get();
  if (!at) at = &gameObject();
  LookWobble::start(at, 0.06f, 0.35f);
  const Refusal& r = lastRefusal;
  const std::vector<int>* pieces = nullptr;
  std::string key = "GameScene.NotOrdered";
  const size_t wanted = r.entry >= 0 && r.entry < static_cast<int>(IngredientsList.size())
                            ? IngredientsList[static_cast<size_t>(r.entry)].size()
                            : 0;
  // The order of these tests decides the message. With {1, 2} wanted, a plate of {5, 6} lacks both
  // pieces and was not ordered; {1, 5} reports 2 as missing and does not mention 5; {1, 2, 7}
  // lacks nothing and reports 7 as not in the order.
  if (r.handedOver || r.entry < 0) {
    key = "GameScene.NotOrdered";
  } else if (r.wrongOrder) {
    key = "GameScene.WrongOrder";
  } else if (r.missing.size() >= wanted) {
    key = "GameScene.NotOrdered";  // nothing of what it ordered
  } else if (!r.missing.empty()) {
    key = "GameScene.Missing";
    pieces = &r.missing;
  } else {
    key = "GameScene.NotInOrder";
    pieces = &r.extra;
  }
  std::vector<engine::Sprite> shown;
  const core::Catalogue* theme = core::Catalogue::current();
  engine::Engine* e = engine::Engine::current();
  if (pieces && theme && e) {
    for (int id : *pieces) {
      // Ingredient IDs start at 1 and the picture list at 0; IDs outside the list or without a
      // picture are passed over.
      const size_t i = static_cast<size_t>(id - 1);
      if (id < 1 || i >= theme->ingredientPictures.size() || theme->ingredientPictures[i].empty()) continue;
      if (engine::Sprite s = e->assets().sprite(theme->ingredientPictures[i])) shown.push_back(s);
    }
    // Pieces the theme has no picture for leave only the words, which would not say which.
    if (shown.empty()) key = "GameScene.NotOrdered";
  }
  RefusalNote::show(at, key, shown, false);  // the customer's own sound says no
}

namespace {

// The pieces of `a` that `b` does not hold, each as often as it is short.
std::vector<int> without(const std::vector<int>& a, std::vector<int> b) {
  std::vector<int> out;
  for (int id : a) {
    auto it = std::find(b.begin(), b.end(), id);
    if (it == b.end()) {
      out.push_back(id);
    } else {
      b.erase(it);
    }
  }
  return out;
}

}  // namespace

CustomerController::Refusal CustomerController::judgePlate(const std::vector<std::vector<int>>& entries,
                                                           const std::vector<bool>& served,
                                                           const std::vector<int>& delivered) {
  Refusal best;
  // The largest possible value, so the first unserved entry is always taken. If all are served,
  // entry stays -1, which ShowRefusal reads as not ordered.
  size_t bestMiss = SIZE_MAX;
  for (size_t p = 0; p < entries.size(); ++p) {
    if (p < served.size() && served[p]) continue;
    std::vector<int> missing = without(entries[p], delivered), extra = without(delivered, entries[p]);
    // Missing and extra pieces weigh the same. For a plate of {1, 2}, the entry {1, 2, 3} scores 1
    // and {1, 4} scores 2 (4 missing, 2 extra), so the first is chosen.
    size_t miss = missing.size() + extra.size();
    // On a tie the earlier entry stays.
    if (miss >= bestMiss) continue;
    bestMiss = miss;
    best.entry = static_cast<int>(p);
    best.missing = std::move(missing);
    best.extra = std::move(extra);
    // Every piece there and nothing else: they lie in the wrong order.
    best.wrongOrder = miss == 0;
  }
  return best;
}

bool CustomerController::sideRequestTakesWaste() {
  const core::Catalogue* theme = core::Catalogue::current();
  return !theme || theme->handedOverUsesWaste;
}

// Matches by product and not by ingredients. The ID is 1-based, so product 4 serves the entry
// whose index is 3.
void CustomerController::receiveSideRequest(int /*_ID*/, int _originalId) {
  isCorrectSideRequest = false;
  servedMark.resize(customerNeeds.size(), false);
  // Once leaving, the customer has paid or given up: a product handed over now would be lost.
  if (isLeaving) return;
  for (size_t p = 0; p < customerNeeds.size(); ++p) {
    // An entry already served takes nothing more, or one product could be paid for twice and
    // settle an order that still has another entry open.
    if (servedMark[p] || customerNeeds[p] != _originalId - 1) continue;
    isCorrectSideRequest = true;
    if (sideRequestTakesWaste()) MainGameController::ingredientsUnused -= 1;
    servedMark[p] = true;
    OnCorrectMatch(static_cast<int>(p));
    return;
  }
  // Not taken: the look says it was not ordered.
  const int count = lastRefusal.count + 1;
  lastRefusal = Refusal{};
  lastRefusal.count = count;
  lastRefusal.handedOver = true;
  ShowRefusal();
}

// Records one served entry and settles when the order is full. Call it once for each entry: it
// does not test servedMark itself, and a second call for the same entry would be paid twice and
// could settle an order with another entry still open.
void CustomerController::OnCorrectMatch(int p) {
  if (p < 0 || p >= static_cast<int>(customerNeeds.size())) return;
  servedMark.resize(customerNeeds.size(), false);
  if (HelpHandControllerStatics::isThisTutorial) {
    if (MainGameController* gc = gameController()) gc->MarkTutorialDone();
  }
  int index = customerNeeds[static_cast<size_t>(p)];
  correctServedProduct.push_back(index);
  if (index >= 0 && index < static_cast<int>(availableProducts.size())) {
    ServedItemsRecord.push_back(availableProducts[static_cast<size_t>(index)]);
  }
  // A saved count per theme and product, raised as soon as the entry is served, whether or not the
  // rest of the order follows.
  std::string key = keys::itemServed(Globals::currentTheme, index);
  engine::Prefs::setInt(key, engine::Prefs::getInt(key) + 1);
  if (GameObject* frame = currentNeedsFrame.get()) {
    if (auto* wish = frame->getComponent<WishPopUpScript>()) {
      if (p < static_cast<int>(wish->ItemPosObject.size()) && wish->ItemPosObject[static_cast<size_t>(p)]) {
        wish->ItemPosObject[static_cast<size_t>(p)]->setActive(false);
      }
    }
  }
  servedMark[static_cast<size_t>(p)] = true;
  // Compares counts only, which is enough as long as each entry is reported once.
  if (correctServedProduct.size() >= customerNeeds.size()) {
    Settle();
    if (HelpHandControllerStatics::isThisTutorial) {
      if (GameObject* hand = engine::findObject("HelpHand")) hand->setActive(false);
    }
  }
}

void CustomerController::Settle() {
  // Set before leaving because leave picks the face by moodIndex: a customer served late still
  // walks out with the normal face.
  moodIndex = 0;
  playIfIdle(gameObject(), orderIsOkSfx);
  isAbleToRecieve = false;
  StartLeaving();
}

// Refills patience and the bar. creationTime is left alone, so candy buys waiting time but does
// not bring back a lost speed bonus.
void CustomerController::receiveCandy() {
  playIfIdle(gameObject(), receivedSomethingGoodSfx);
  currentCustomerPatience = customerPatience;
  if (GameObject* fg = patienceBarFG.get()) {
    Vec3 s = fg->transform().localScale();
    fg->transform().setLocalScale({1, s.y, s.z});
    Vec3 lp = fg->transform().localPosition();
    fg->transform().setLocalPosition({0, lp.y, lp.z});
  }
}

// Widens the object from a to b in about a tenth of a second, then narrows it to almost nothing in
// about half a second and hides it. Only the x scale changes.
engine::Routine CustomerController::PopAndShrink(GameObject* target, float a, float b) {
  // Held as a reference and tested after each wait, since the object can be destroyed while this
  // routine is suspended.
  engine::Ref<GameObject> g(target);
  if (!g) co_return;
  float t = 0;
  while (t <= 1) {
    t += 10.0f * engine::Time::deltaTime();
    Vec3 s = g->transform().localScale();
    g->transform().setLocalScale({engine::smoothStep(a, b, t), s.y, s.z});
    co_await engine::nextFrame();
    if (!g) co_return;
  }
  if (g->transform().localScale().x < b) co_return;
  float r = 0;
  while (r <= 1) {
    r += 2.0f * engine::Time::deltaTime();
    Vec3 s = g->transform().localScale();
    g->transform().setLocalScale({engine::smoothStep(b, 0.01f, r), s.y, s.z});
    if (g->transform().localScale().x <= 0.01f) {
      g->setActive(false);
      co_return;
    }
    co_await engine::nextFrame();
    if (!g) co_return;
  }
}

engine::Routine CustomerController::leave() {
  if (GameObject* frame = currentNeedsFrame.get()) {
    engine::Ref<GameObject> f(frame);
    engine::TweenOptions o = engine::TweenOptions::with(0, engine::Ease::InBounce);
    // Runs a second later, so it captures a reference it can test and not the bare pointer.
    o.onComplete = [f] {
      if (f) f->setActive(false);
    };
    engine::Tween::scaleTo(frame, kBubbleSmall, 1.0f, o);
  }
  // Everything below must happen once. A second call can come from Patience, which goes on
  // draining after the order is settled.
  if (isLeaving) co_return;
  for (const engine::Prefab& served : ServedItemsRecord) {
    std::string key = keys::servedCounterFor(productObjectName(served));
    if (!key.empty()) engine::Prefs::setInt(key, engine::Prefs::getInt(key) + 1);
  }
  // Runs for customers who give up as well: it also counts the lost ones, and pays for whatever
  // was served before patience ran out.
  GetProductMoney();
  isLeaving = true;
  isAbleToRecieve = false;
  if (MainGameController* gc = gameController()) {
    auto& list = gc->activeCustomers;
    // Also removes entries whose customer no longer exists.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<CustomerController>& c) { return !c || c.get() == this; }),
               list.end());
  }
  if (moodIndex < static_cast<int>(customerMoods.size())) SetFace(customerMoods[static_cast<size_t>(moodIndex)]);
  startRoutine(PopAndShrink(patienceBarBG.get(), 0.7f, 0.8f));
  co_await engine::seconds(0.3);
  startRoutine(PopAndShrink(requestBubble.get(), 0.75f, 0.95f));
  co_await engine::seconds(0.4);
  while (true) {
    Vec3 p = transform().position();
    p.x += engine::Time::deltaTime() * speed;
    p.y = startingPosition.y - 0.25f + 0.125f * std::sin(10.0f * static_cast<float>(engine::Time::time()));
    p.z = 0.1f;
    transform().setPosition(p);
    // Counted as gone on passing x = 6, well before the seat is freed at x = 15. The flag keeps
    // later frames from counting the same customer again.
    if (p.x >= 6 && !countedOut_) {
      countedOut_ = true;
      isThisDead = true;
      if (MainGameController* gc = gameController()) gc->deadCustomerCount += 1;
    }
    if (p.x >= 15) {
      // The seat must be given back before the object is destroyed, as nothing later in this
      // routine could do it.
      if (MainGameController* gc = gameController()) gc->FreeSeat(mySeat);
      engine::destroy(&gameObject());
      co_return;
    }
    co_await engine::nextFrame();
  }
}

void CustomerController::GetProductMoney() {
  // Keeps a second call from paying or counting the customer again.
  if (isMoneyGiven) return;
  isMoneyGiven = true;
  int money = 0;
  for (int index : correctServedProduct) {
    if (ProductManager* pm = productAt(ProductTable(), index)) money += pm->price;
  }
  // Any income makes the customer satisfied: one who gives up with one of two products served pays
  // for that one and is not counted as lost.
  if (money > 0) {
    MainGameController::satisfiedCustomers += 1;
    engine::Prefs::setInt(keys::satisfiedCustomer, engine::Prefs::getInt(keys::satisfiedCustomer) + 1);
  } else {
    MainGameController::lostCustomers += 1;
  }
  int bonus = tutorialLevel() ? 0 : CalculateBonus(money);
  MainGameController::totalMoneyMade += static_cast<float>(money + bonus);
  if (MainGameController::totalMoneyMade < 0) MainGameController::totalMoneyMade = 0;

  if (money3dText) {
    GameObject* text = engine::instantiate(money3dText, transform().position() + Vec3{0, 0, -0.8f});
    if (money > 0) {
      // Without income the text is still created but keeps the wording of its prefab.
      if (auto* tm = text->getComponent<TextMeshController>()) tm->myText = "+" + std::to_string(money);
      if (text->childCount() > 0) {
        if (auto* label = text->child(0)->getComponent<engine::Label>()) {
          label->text = bonus > 0 ? "+" + std::to_string(bonus) + " " + engine::Loc::get("GameScene.Bonus") : "";
        }
      }
    }
  }
  core::Wallet::addCoins(static_cast<float>(money + bonus));
}

// The bonus falls with the time since creation, up to 60% of the price. With a patience of 50, 10
// seconds and a price of 20, f is 0.8 and the bonus 0.8 * 20 * 0.6 = 9.6, rounded to 10; after
// more than 35 seconds f is below 0.3 and there is none.
int CustomerController::CalculateBonus(int money) const {
  float f = 1.0f - static_cast<float>(engine::Time::time() - creationTime) / customerPatience;
  if (f < 0.3f) return 0;
  return static_cast<int>(engine::roundHalfEven(f * static_cast<float>(money) * 0.6f));
}

// Serves the open entries one after another, half a second apart, through the same OnCorrectMatch
// as a delivery by hand. It leaves the count of unused ingredients alone.
engine::Routine CustomerController::AutoServeCustomer() {
  servedMark.resize(customerNeeds.size(), false);
  for (size_t i = 0; i < customerNeeds.size() && i < servedMark.size(); ++i) {
    // Serving the last open entry starts the customer leaving, and an impatient one may leave
    // between two entries.
    if (isLeaving) co_return;
    if (servedMark[i]) continue;
    Vec3 p = transform().position();
    // Each entry appears one unit lower than the one before: entry 0 half a unit below the
    // customer, entry 1 one and a half.
    Vec3 at{p.x, p.y - (static_cast<float>(i) + 0.5f), p.z - 1};
    if (particleAnim) engine::destroy(engine::instantiate(particleAnim, at), 1.0f);
    co_await engine::seconds(0.5);
    // Served by hand in the meantime, or walked off: nothing left to do for this entry.
    if (isLeaving) co_return;
    if (servedMark[i]) continue;
    int index = customerNeeds[i];
    if (index >= 0 && index < static_cast<int>(availableProducts.size()) &&
        availableProducts[static_cast<size_t>(index)]) {
      GameObject* shown = engine::instantiate(availableProducts[static_cast<size_t>(index)], at);
      shown->setName("Item_" + std::to_string(i + 1));
      shown->transform().setLocalScale({0.5f, 0.5f, 0.5f});
      // Only for show, and removed after a second; the entry is served below even if there is no
      // prefab to display.
      engine::destroy(shown, 1.0f);
    }
    servedMark[i] = true;
    OnCorrectMatch(static_cast<int>(i));
  }
}
