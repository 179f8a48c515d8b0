// Customers through the real restaurant scene: order choice, the order bubble, patience and
// moods, plate and direct deliveries, payment with the speed bonus, and walking out.
#include <gtest/gtest.h>

#include <set>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "levelplay/wish_pop_up_script.h"
#include "tutorial/help_hand_controller.h"

namespace {

// Follows customers from their order to their exit, by stepping the scene or by calling the
// controller directly. A test either waits for the level's own first customer or spawns one from a
// scene template, then serves it by plate, by direct handover or by auto serve and checks money,
// counters and saved keys. Orders are held as zero-based indices while order lists and handed
// products count from 1, so product 12 is need 11. Delivery results, money and the previous draw
// are statics, so Level resets the globals before and after each test.
constexpr int kFps = 50;
const std::vector<int> kVegBurger{1, 2, 7, 14, 8};
const std::vector<int> kChickenLeg{10, 9};

struct Level {
  game::Harness h;
  MainGameController* mgc = nullptr;

  Level(int theme, int level) {
    Globals::reset();
    h.prefs().setString(keys::gameMode, keys::modeFreeplay);
    h.setLevel(theme, level);
    h.load("ThemeRestaurent");
    mgc = h.find("GameController")->getComponent<MainGameController>();
  }
  ~Level() { Globals::reset(); }

  // Rebuilt from the scene's tags on each call, so customers that have left drop out and no stale
  // pointer is kept between steps.
  std::vector<CustomerController*> customers() const {
    std::vector<CustomerController*> out;
    for (engine::GameObject* g : engine::findAllWithTag("customer")) {
      if (auto* c = g->getComponent<CustomerController>()) out.push_back(c);
    }
    return out;
  }
  // The first customer of the level, once it sits and its bubble is open.
  CustomerController* seated() {
    // If several sit down in the same step, the last one found is taken. A timeout records a
    // failure but still returns null, so callers have to check the pointer before using it.
    CustomerController* c = nullptr;
    bool ok = h.stepUntil(
        [&] {
          for (auto* x : customers()) {
            if (x->isAbleToRecieve) c = x;
          }
          return c != nullptr;
        },
        60 * kFps);
    EXPECT_TRUE(ok) << "no customer sat down";
    return c;
  }
  // A fresh customer made from a template of the scene, outside the level's spawning.
  CustomerController* spawn(engine::Vec3 at = {-11, 2, 0.1f}) {
    // Such a customer gets no seat from the level; a test that checks seat handling has to assign
    // one itself.
    engine::GameObject* g = engine::instantiate(mgc->customers.at(0), at);
    return g->getComponent<CustomerController>();
  }
  void waitUntilPlayable() {
    // The wall covers the kitchen during the opening, and drags count once it is inactive.
    ASSERT_TRUE(h.stepUntil([&] { return mgc->wall && !mgc->wall->activeSelf(); }, 30 * kFps));
  }
};

float elapsed(const CustomerController* c) { return static_cast<float>(engine::Time::time() - c->creationTime); }

// Puts ready-made pieces straight on the plate, skipping dispensers and cooking. They go on in the
// order given, which matters in themes that compare the sequence.
void putOnPlate(PlateController* plate, const std::vector<int>& ids) {
  for (int id : ids) {
    engine::GameObject* item = engine::SceneManager::activeScene()->createObject("TestItem_" + std::to_string(id));
    item->addComponent<engine::SpriteRenderer>();
    plate->AddItem(item, {id}, {0, 0.1f, -0.2f});
  }
}

// A slot is the picture of one entry in the bubble and is hidden once that entry is served. An
// index past the bubble's slots throws instead of reading stray memory.
bool slotShown(const CustomerController* c, int p) {
  auto* wish = c->currentNeedsFrame->getComponent<WishPopUpScript>();
  return wish->ItemPosObject.at(static_cast<size_t>(p))->activeSelf();
}

TEST(Customer, PaysPricePlusSpeedBonusForAPlateServedAfterTwelveSeconds) {
  Level l(1, 2);  // veg burgers only, no tutorial
  l.waitUntilPlayable();
  CustomerController* c = l.seated();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->customerNeeds, std::vector<int>{0});
  ASSERT_FLOAT_EQ(c->customerPatience, 30);
  // The saved purse is noted beforehand because the payment is added to it, while the level's own
  // total starts at 0.
  float coinsBefore = l.h.prefs().getFloat(keys::gameCoin);

  auto* plate = l.h.find("serverPlate_2")->getComponent<PlateController>();
  putOnPlate(plate, kVegBurger);
  // The drag takes a few frames; it lands at about 12 s after the customer was created.
  ASSERT_TRUE(l.h.stepUntil([&] { return elapsed(c) >= 11.7f; }, 30 * kFps));
  std::string name = c->gameObject().name();
  l.h.drag("serverPlate_2", name, 10);
  ASSERT_NEAR(elapsed(c), 12.0f, 0.15f);

  EXPECT_TRUE(CustomerController::isCorrectProduct);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{0});
  // f = 0.6, 0.6 x 40 x 0.6 = 14.4 -> 14
  EXPECT_FLOAT_EQ(MainGameController::totalMoneyMade, 54);
  EXPECT_FLOAT_EQ(l.h.prefs().getFloat(keys::gameCoin), coinsBefore + 54);
  EXPECT_FLOAT_EQ(Globals::_totalGameCoin, coinsBefore + 54);
  EXPECT_EQ(MainGameController::satisfiedCustomers, 1);
  EXPECT_EQ(l.h.prefs().getInt(keys::satisfiedCustomer), 1);
  EXPECT_EQ(l.h.prefs().getInt(keys::itemServed(1, 0)), 1);
  EXPECT_EQ(l.h.prefs().getInt("burgerserved"), 1);
  // The counter drops by one for each of the five pieces served, and nothing stops it at zero.
  EXPECT_EQ(MainGameController::ingredientsUnused, -5);

  engine::GameObject* text = l.h.findPrefix("MoneyText");
  ASSERT_NE(text, nullptr);
  // The money text exists right after the delivery, but its labels are read after one more step,
  // when they have been filled in.
  l.h.step();
  EXPECT_EQ(text->getComponent<engine::Label>()->text, "+40");
  // A find that may match just at position 0 works as a starts-with test, so the words after the
  // number are left open.
  EXPECT_EQ(text->child(0)->getComponent<engine::Label>()->text.rfind("+14 ", 0), 0u);

  // The plate was emptied and went home.
  EXPECT_EQ(plate->itemOnPlate, 0);
  EXPECT_TRUE(plate->deliveredProduct.empty());
  EXPECT_EQ(plate->transform().position(), plate->initialPosition);
}

TEST(Customer, BonusFallsWithTheTimeSinceCreationAndStopsBelowThreeTenths) {
  Level l(1, 2);
  CustomerController* c = l.spawn();
  l.h.step();
  // The bonus is 0.6 x money x f cut to a whole number, where f is the share of the 30 s patience
  // left since creation. At 15 s f is 0.5, so 100 coins give 30; below f = 0.3 there is none.
  struct Case {
    float elapsed;
    int money;
    int bonus;
  } cases[] = {
      {0, 40, 24},                 // f = 1
      {12, 40, 14},                // 14.4
      {15, 100, 30}, {20, 40, 8},  // f = 1/3
      {22, 40, 0},                 // f = 0.27, below 0.3
      {40, 40, 0},                 // past the patience
      {12, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.elapsed << " s, " << k.money << " coins");
    // Moving the creation time back gives the exact age without stepping, so patience and the
    // customer's other state stay as they were.
    c->creationTime = engine::Time::time() - k.elapsed;
    EXPECT_EQ(c->CalculateBonus(k.money), k.bonus);
  }
}

TEST(Customer, TwoEntryOrderIsPaidAndSettledWhicheverEntryIsServedFirst) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "chicken leg first" : "veg burger first");
    Level l(1, 21);  // order list 1, 12, 1, 12
    CustomerController* c = l.spawn({-4, 2, 0.1f});
    // Draw until the two-product frame is the one shown.
    while (c->customerNeeds.size() != 2) {
      engine::destroy(&c->gameObject());
      c = l.spawn({-4, 2, 0.1f});
    }
    ASSERT_TRUE(l.h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));
    // The two entries may come in either order; a set compares them without regard to it.
    std::set<int> drawn(c->customerNeeds.begin(), c->customerNeeds.end());
    ASSERT_EQ(drawn, (std::set<int>{0, 11}));

    // With two entries, 1 - burgerAt is the other one, so the leg's slot is known whichever way
    // the draw fell.
    size_t burgerAt = c->customerNeeds[0] == 0 ? 0 : 1;
    std::vector<std::pair<size_t, std::vector<int>>> serve{{burgerAt, kVegBurger}, {1 - burgerAt, kChickenLeg}};
    if (reversed) std::swap(serve[0], serve[1]);

    c->receiveOrder(serve[0].second);
    EXPECT_TRUE(CustomerController::isCorrectProduct);
    EXPECT_FALSE(slotShown(c, static_cast<int>(serve[0].first)));
    EXPECT_TRUE(slotShown(c, static_cast<int>(serve[1].first)));
    // One entry is still open, so the customer must neither leave nor stop accepting food.
    EXPECT_FALSE(c->isLeaving);
    EXPECT_TRUE(c->isAbleToRecieve);
    // The same product again matches nothing: its entry is served.
    c->receiveOrder(serve[0].second);
    EXPECT_FALSE(CustomerController::isCorrectProduct);

    c->receiveOrder(serve[1].second);
    EXPECT_TRUE(CustomerController::isCorrectProduct);
    EXPECT_FALSE(slotShown(c, static_cast<int>(serve[1].first)));
    EXPECT_TRUE(c->isLeaving);
    // 78 is the two prices together: 40 for the burger and 38 for the chicken leg. What remains is
    // the speed bonus.
    int bonus = static_cast<int>(MainGameController::totalMoneyMade) - 78;
    EXPECT_GT(bonus, 0);  // served within a second or two of sitting down
    EXPECT_EQ(MainGameController::satisfiedCustomers, 1);
  }
}

TEST(Customer, OrderRulesByLevel) {
  // Below level 20 one product; from 20 on one or two different ones; above 20 never the
  // product the previous accepted draw produced.
  for (int level : {19, 20, 21, 29}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    Level l(1, level);
    std::set<size_t> sizes;
    for (int i = 0; i < 60; ++i) {
      // Read before spawning, because creating the customer draws its order and overwrites this
      // value.
      int prev = Globals::prevDemand;
      CustomerController* c = l.spawn();
      sizes.insert(c->customerNeeds.size());
      ASSERT_FALSE(c->customerNeeds.empty());
      if (c->customerNeeds.size() == 2) {
        EXPECT_NE(c->customerNeeds[0], c->customerNeeds[1]);
      }
      if (level > 20) {
        EXPECT_NE(c->customerNeeds[0], prev);
      }
      // The last entry is the one remembered: after the order 0, 11 the next customer may not
      // start with 11, but may start with 0.
      EXPECT_EQ(Globals::prevDemand, c->customerNeeds.back());
      const std::vector<int>& list = *Globals::currentOrderList();
      // Needs are zero-based and the level's list counts from 1, hence the + 1.
      for (int index : c->customerNeeds) {
        EXPECT_NE(std::find(list.begin(), list.end(), index + 1), list.end());
      }
      engine::destroy(&c->gameObject());
      l.h.step();
    }
    if (level < 20) {
      EXPECT_EQ(sizes, std::set<size_t>{1});
    } else {
      EXPECT_EQ(sizes, (std::set<size_t>{1, 2}));
    }
  }
}

TEST(Customer, PlateMatchingDependsOnTheTheme) {
  Level l(1, 2);
  CustomerController* c = l.spawn({-4, 2, 0.1f});
  ASSERT_TRUE(l.h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));
  // Themes 1 and 3 need the same pieces in the same order, and theme 2 takes them in any order.
  // Theme 4 compares just the number of pieces, so five times 9 passes for a veg burger while four
  // right pieces fail.
  struct Case {
    int theme;
    std::vector<int> delivered;
    bool accepted;
  } cases[] = {
      {1, {1, 2, 7, 14, 8}, true}, {1, {1, 7, 2, 14, 8}, false}, {1, {1, 2, 7, 14}, false},
      {2, {8, 14, 7, 2, 1}, true}, {2, {1, 2, 7, 14, 9}, false}, {2, {1, 2, 7, 14}, false},
      {3, {1, 2, 7, 14, 8}, true}, {3, {8, 14, 7, 2, 1}, false}, {4, {9, 9, 9, 9, 9}, true},
      {4, {1, 2, 7, 14}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "theme " << k.theme << ", case " << (&k - cases));
    // An accepted plate marks the entry served and starts the exit, so the customer is put back to
    // a seated one with a single open entry before each case.
    c->servedMark.assign(1, false);
    c->correctServedProduct.clear();
    c->isLeaving = false;
    c->isAbleToRecieve = true;
    c->IngredientsList = {kVegBurger};
    // The theme is switched just around the call, so the rest of the scene keeps running with the
    // restaurant's data.
    Globals::currentTheme = k.theme;
    c->receiveOrder(k.delivered);
    Globals::currentTheme = 1;
    EXPECT_EQ(CustomerController::isCorrectProduct, k.accepted);
    EXPECT_EQ(c->servedMark[0], k.accepted);
    c->stopAllRoutines();  // an accepted case starts leaving; the next case starts afresh
  }
}

TEST(Customer, RefusesPlatesWhileWalkingInEvenAfterAnAcceptedOne) {
  Level l(1, 2);
  CustomerController* c = l.spawn();
  ASSERT_FALSE(c->isAbleToRecieve);
  // The result is a static shared by all customers. A refusal has to clear it, or the caller would
  // take the old success for this plate.
  CustomerController::isCorrectProduct = true;  // left over from another customer
  c->receiveOrder(kVegBurger);
  EXPECT_FALSE(CustomerController::isCorrectProduct);
  EXPECT_TRUE(c->correctServedProduct.empty());
}

TEST(Customer, MoodFollowsPatienceAndACandyRefillsOnlyTheBar) {
  Level l(1, 2);
  CustomerController* c = l.spawn({-4, 2, 0.1f});
  ASSERT_TRUE(l.h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));

  // 0.4 of the patience falls in the middle band, mood 2. The next setting, 30 / 6 - 0.5 = 4.5 s,
  // is just under a sixth and gives mood 1.
  c->currentCustomerPatience = c->customerPatience * 0.4f;
  l.h.step();
  EXPECT_EQ(c->moodIndex, 2);
  EXPECT_EQ(c->face->sprite, c->customerMoods[2]);
  EXPECT_FALSE(c->canAnimate);
  // The tolerance covers the little patience that drains during the step itself.
  EXPECT_NEAR(c->patienceBarFG->transform().localScale().x, 0.4f, 0.01f);

  c->currentCustomerPatience = c->customerPatience / 6 - 0.5f;
  l.h.step();
  EXPECT_EQ(c->moodIndex, 1);
  EXPECT_EQ(c->face->sprite, c->customerMoods[1]);

  c->receiveCandy();
  EXPECT_FLOAT_EQ(c->currentCustomerPatience, c->customerPatience);
  // Checked before any step: the candy redraws the bar itself and does not wait for the next
  // update.
  EXPECT_FLOAT_EQ(c->patienceBarFG->transform().localScale().x, 1);
  l.h.step(3 * kFps);
  EXPECT_EQ(c->moodIndex, 0);
  EXPECT_EQ(c->face->sprite, c->customerMoods[1]);  // the face keeps its last mood; no idle animation
}

TEST(Customer, UnservedCustomerLeavesWithoutPayCountedOutAtSixAndGoneAtFifteen) {
  Level l(1, 2);
  CustomerController* c = l.spawn({-4, 2, 0.1f});
  ASSERT_TRUE(l.h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));
  ASSERT_EQ(l.mgc->activeCustomers.size(), 1u);
  // The customer was spawned without a seat, so seat 2 is assigned and marked taken by hand.
  // Otherwise the last check, that the seat is free again, would show nothing.
  c->mySeat = 2;
  l.mgc->availableSeatForCustomers.at(2) = false;
  int deadBefore = l.mgc->deadCustomerCount;
  c->currentCustomerPatience = 0.02f;
  ASSERT_TRUE(l.h.stepUntil([&] { return c->isLeaving; }, 2 * kFps));
  EXPECT_TRUE(l.mgc->activeCustomers.empty());
  EXPECT_EQ(c->face->sprite, c->customerMoods[1]);
  EXPECT_FLOAT_EQ(MainGameController::totalMoneyMade, 0);
  EXPECT_EQ(MainGameController::satisfiedCustomers, 0);
  engine::GameObject* text = l.h.findPrefix("MoneyText");
  ASSERT_NE(text, nullptr);
  l.h.step();
  EXPECT_EQ(text->getComponent<engine::Label>()->text, "");

  // The object is destroyed at the end of its walk, and the Ref turns false then, which is how the
  // second wait knows it has gone.
  engine::Ref<engine::GameObject> self(&c->gameObject());
  ASSERT_TRUE(l.h.stepUntil([&] { return self->transform().position().x >= 6; }, 10 * kFps));
  EXPECT_EQ(l.mgc->deadCustomerCount, deadBefore + 1);
  ASSERT_TRUE(l.h.stepUntil([&] { return !self; }, 10 * kFps));
  // Passing x = 6 has already counted the customer out; its removal must not count it a second
  // time.
  EXPECT_EQ(l.mgc->deadCustomerCount, deadBefore + 1);
  EXPECT_TRUE(l.mgc->availableSeatForCustomers.at(2));
}

TEST(Customer, DirectDeliveryTakesEachOrderedProductOnce) {
  Level l(1, 2);
  CustomerController* c = l.spawn({-4, 2, 0.1f});
  ASSERT_TRUE(l.h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));
  // A coffee (product 5) beside a veg burger.
  c->customerNeeds = {4, 0};
  c->IngredientsList = {{}, kVegBurger};
  c->servedMark.assign(2, false);
  // Starting from 3 makes a single decrease visible, and shows that refused handovers leave the
  // count alone.
  MainGameController::ingredientsUnused = 3;

  c->receiveSideRequest(0, 6);  // a cola: not ordered
  EXPECT_FALSE(CustomerController::isCorrectSideRequest);
  c->receiveSideRequest(0, 5);
  EXPECT_TRUE(CustomerController::isCorrectSideRequest);
  EXPECT_EQ(MainGameController::ingredientsUnused, 2);
  // A second coffee would pay twice and settle the order with the burger still open.
  c->receiveSideRequest(0, 5);
  EXPECT_FALSE(CustomerController::isCorrectSideRequest);
  EXPECT_FALSE(c->isLeaving);
  EXPECT_EQ(MainGameController::ingredientsUnused, 2);

  c->receiveOrder(kVegBurger);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_GE(MainGameController::totalMoneyMade, 52);  // coffee 12 + burger 40 + bonus
}

TEST(Customer, AutoServeServesWhatIsLeftAndPays) {
  Level l(1, 2);
  CustomerController* c = l.spawn({-4, 2, 0.1f});
  ASSERT_TRUE(l.h.stepUntil([&] { return c->isAbleToRecieve; }, 10 * kFps));
  c->StartAutoServe();
  // Auto serve runs over several frames, so it gets a second to finish instead of being checked
  // right after the call.
  l.h.step(kFps);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{0});
  EXPECT_GE(MainGameController::totalMoneyMade, 40);
}

TEST(Customer, InATutorialPatienceStandsStillAndServingMarksTheTutorialDone) {
  Level l(1, 1);  // the veg burger tutorial
  ASSERT_TRUE(HelpHandController::isThisTutorial);
  CustomerController* c = l.seated();
  ASSERT_NE(c, nullptr);
  // The patience is noted before five seconds of waiting. Outside a tutorial that wait would take
  // a sixth of the 30 s.
  float patience = c->currentCustomerPatience;
  l.h.step(5 * kFps);
  EXPECT_FLOAT_EQ(c->currentCustomerPatience, patience);
  EXPECT_EQ(c->moodIndex, 0);

  c->receiveOrder(kVegBurger);
  EXPECT_TRUE(CustomerController::isCorrectProduct);
  EXPECT_EQ(l.h.prefs().getInt("firstvegburger"), 1);
  // Just the price of 40 is paid, although the customer was served with its patience still
  // untouched.
  EXPECT_FLOAT_EQ(MainGameController::totalMoneyMade, 40);  // no speed bonus in a tutorial
  engine::GameObject* hand = l.h.find("HelpHand");
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
