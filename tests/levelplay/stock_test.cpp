// Ingredient stock through the real restaurant scene: which dispensers a level gets and where,
// the stock pictures and count, taking items, the empty-stock hint and the purchase panel.
#include <gtest/gtest.h>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/product_mover.h"
#include "tutorial/help_hand_controller.h"

namespace {

// Loads the real play scene for a chosen level, drives it frame by frame with presses, taps and
// button clicks, and checks the public state of the dispensers, the manager and the purchase panel
// after each action. Kitchen sets up the scene and keeps pointers into it, so they are good only
// while that scene stays loaded. The level and theme live in shared Globals, which are reset on
// both sides of every Kitchen. Tests that press dispensers first wait for the wall to go. Stock is
// often written straight into a dispenser, and the next frame or tap makes the scene react. Waits
// are counted in frames, kFps to the second.
constexpr int kFps = 50;

struct Kitchen {
  game::Harness h;
  MainGameController* mgc = nullptr;
  IngredientManager* manager = nullptr;

  // Mode, theme and level go in before the scene loads, and the components are looked up after it,
  // because they exist only once the scene does.
  explicit Kitchen(int level, int theme = 1) {
    Globals::reset();
    h.prefs().setString(keys::gameMode, keys::modeFreeplay);
    h.setLevel(theme, level);
    h.load("ThemeRestaurent");
    mgc = h.find("GameController")->getComponent<MainGameController>();
    manager = h.find("GameController")->getComponent<IngredientManager>();
  }
  // The body runs before the harness member is destroyed, so Globals is already back to its start
  // state while the scene is torn down.
  ~Kitchen() { Globals::reset(); }

  void waitUntilPlayable() {
    // A wall that is not set yet counts as not ready, so waiting goes on instead of reading
    // through a null. The limit is 30 * 50 = 1500 frames. A failed assert here leaves only this
    // helper, and the calling test runs on.
    ASSERT_TRUE(h.stepUntil([&] { return mgc->wall && !mgc->wall->activeSelf(); }, 30 * kFps));
  }
  std::vector<std::string> placedNames() const {
    std::vector<std::string> out;
    // A dispenser that is gone is listed as "?", so the comparison fails with a readable list
    // instead of crashing.
    for (auto& d : manager->tutorialItems) out.push_back(d ? d->name() : "?");
    return out;
  }
  IngredientsController* dispenser(const std::string& name) {
    return h.find(name)->getComponent<IngredientsController>();
  }
  // The pictures are siblings of the dispenser under one parent, so the dispenser itself is left
  // out of the count and only active siblings add to it.
  int picturesShown(IngredientsController* d) {
    engine::GameObject* holder = d->transform().parentObject();
    int n = 0;
    for (int i = 0; i < holder->childCount(); ++i) {
      if (holder->child(i) != &d->gameObject() && holder->child(i)->activeSelf()) ++n;
    }
    return n;
  }
  IngredientPurchaseController* panel() {
    return mgc->IngredientPurchasePanel->getComponent<IngredientPurchaseController>();
  }
  // An empty dispenser, pressed: the purchase panel opens for it.
  void openPanelFor(IngredientsController* d) {
    // Both fields are set before the tap. An empty dispenser whose hint is still due raises the
    // hint on the next frame, and that would get in the way of the panel.
    d->availableItemsCount = 0;
    d->alertShown = true;  // the one-time hint is tested on its own
    h.tap(d->gameObject().name());
    ASSERT_TRUE(mgc->IngredientPurchasePanel->activeSelf());
  }
};

TEST(Stock, DispensersArePlacedInOrderOfFirstNeedOnTheFreePlaces) {
  Kitchen k(9);  // veg burger and paneer tikka
  // Four orders of two products need only seven dispensers: an ingredient gets one id however many
  // orders or products use it. The names checked below follow the ids one for one, 1 being
  // BottomBunBox and 9 SpiceStation.
  EXPECT_EQ(k.manager->activeItems, (std::vector<int>{1, 1, 11, 11}));
  EXPECT_EQ(k.manager->currentActiveIngredients, (std::vector<int>{1, 2, 7, 14, 8, 11, 9}));
  EXPECT_EQ(k.placedNames(), (std::vector<std::string>{"BottomBunBox", "VegPattyBox", "LettuceBox", "TomatoBox",
                                                       "TopBunBox", "PaneerStation", "SpiceStation"}));
  // True in IngredientPosStatus means the place is free. Seven dispensers take places 0 to 6 and
  // turn them false, so place 7 must still be true.
  for (size_t i = 0; i < k.manager->tutorialItems.size(); ++i) {
    EXPECT_EQ(k.manager->tutorialItems[i]->transform().position(), k.manager->IngredientPositions[i]);
    EXPECT_FALSE(k.manager->IngredientPosStatus[i]);
  }
  EXPECT_TRUE(k.manager->IngredientPosStatus[7]);
}

TEST(Stock, TheSeaBeachSortsItsIngredientsOthersKeepTheOrderOfNeed) {
  // A small kitchen of the restaurant's records: product 5 a veg burger, product 6 a hot dog,
  // the order list of level 9 (5, 6, 5, 6); one place taken, too few places for everything.
  Kitchen k(2);
  auto& loader = k.h.engine().loader();
  // Products are numbered from one, so four fillers take numbers 1 to 4 and the next two pushed
  // become 5 and 6.
  std::vector<engine::Prefab> products(4, loader.prefab("products/Coffee"));
  products.push_back(loader.prefab("products/VegBurger"));
  products.push_back(loader.prefab("products/HotDog"));
  // ids is the whole list of needed ingredients and placed the names of those that found a place.
  // The burger needs 1, 2, 7, 14, 8 and the hot dog adds 5, 6, 15. Theme 3 keeps that order, theme
  // 2 sorts it, so the first five differ.
  struct Case {
    int theme;
    std::vector<int> ids;
    std::vector<std::string> placed;
  } cases[] = {
      {2, {1, 2, 5, 6, 7, 8, 14, 15}, {"BottomBunBox", "VegPattyBox", "HotDogBunBox", "SausageBox", "LettuceBox"}},
      {3, {1, 2, 7, 14, 8, 5, 6, 15}, {"BottomBunBox", "VegPattyBox", "LettuceBox", "TomatoBox", "TopBunBox"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "theme " << c.theme);
    Globals::currentTheme = c.theme;
    Globals::currentLavel = 9;
    if (c.theme == 2) Globals::SetAllProductTheme2();
    if (c.theme == 3) {
      // The set-up call comes before the test's own order list is written, so the test's list is
      // the one in force. Level 9 sits at index 8.
      Globals::SetAllProductTheme3();
      (*Globals::productListOf(3))[8] = {5, 6, 5, 6};
    }
    engine::GameObject* g = engine::SceneManager::activeScene()->createObject("TestKitchen");
    auto* m = g->addComponent<IngredientManager>();
    (c.theme == 2 ? m->Theme_2_Product : m->Theme_3_Product) = products;
    (c.theme == 2 ? m->IngredientTheme_2 : m->IngredientTheme_3) = k.manager->IngredientTheme_1;
    for (int i = 0; i < 6; ++i) m->IngredientPositions.push_back({-8.0f + 1.5f * static_cast<float>(i), -20, 0});
    // Five of the six places are free and eight ingredients want one, so three are left out. Place
    // 2 is taken, so the third dispenser must skip to place 3.
    m->IngredientPosStatus = {true, true, false, true, true, true};
    // No frame runs between adding the component and this call, which works from the lists filled
    // in by hand above.
    m->PlaceIngredients();
    EXPECT_EQ(m->currentActiveIngredients, c.ids);
    ASSERT_EQ(m->tutorialItems.size(), 5u);
    std::vector<std::string> names;
    for (auto& d : m->tutorialItems) names.push_back(d->name());
    EXPECT_EQ(names, c.placed);
    EXPECT_EQ(m->tutorialItems[2]->transform().position(), m->IngredientPositions[3]);
    // The dispensers are destroyed one by one as well as their manager, and a frame runs, so the
    // next theme starts without them.
    for (auto& d : m->tutorialItems) engine::destroy(d.get());
    engine::destroy(g);
    k.h.step();
  }
}

TEST(Stock, StockPicturesAndCountFollowTheStock) {
  Kitchen k(2);
  k.h.step();
  IngredientsController* d = k.dispenser("IngredientBottomBun");
  EXPECT_EQ(d->availableItemsCount, d->_maxAvailableItem.at(1));
  ASSERT_EQ(d->itemsToShow, 5);
  // 7 is above the five pictures, so five show while the text still reads 7. The step from 0 to 4
  // checks that hidden pictures come back.
  for (int stock : {7, 5, 3, 1, 0, 4}) {
    SCOPED_TRACE(::testing::Message() << "stock " << stock);
    d->availableItemsCount = stock;
    k.h.step();
    EXPECT_EQ(k.picturesShown(d), std::min(stock, 5));
    EXPECT_EQ(d->countText->text, std::to_string(stock));
  }
}

TEST(Stock, TakingAnItemLeavesTheStockAndWaitsASecond) {
  Kitchen k(2);
  k.waitUntilPlayable();
  IngredientsController* d = k.dispenser("IngredientVegPatty");
  int stock = d->availableItemsCount;
  k.h.press("IngredientVegPatty");
  k.h.step();
  engine::GameObject* item = k.h.find("VegPatty-RAW");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tag(), "rawIngredient");
  EXPECT_EQ(item->transform().position(), (d->transform().position() + engine::Vec3(0, 0, -1)));
  auto* mover = item->getComponent<ProductMover>();
  EXPECT_EQ(mover->factoryID, 2);
  EXPECT_TRUE(mover->needsProcess);
  EXPECT_EQ(mover->processorTag, "grill");
  EXPECT_EQ(mover->_parent.get(), d);
  EXPECT_EQ(d->prod.get(), item);
  EXPECT_TRUE(IngredientsController::itemIsInHand);
  // Taking the item in hand does not lower the count yet; here it still equals the value read
  // before the press.
  EXPECT_EQ(d->availableItemsCount, stock);
  EXPECT_FALSE(d->canCreate);
  k.h.release();
  k.h.step();
  EXPECT_FALSE(IngredientsController::itemIsInHand);
  // The explicit frames since the press are 1 + 1 + 25 = 27, or 0.54 s, and the dispenser is still
  // locked. The next 27 make 54, or 1.08 s, just past the second.
  k.h.step(kFps / 2);
  EXPECT_FALSE(d->canCreate);
  k.h.step(kFps / 2 + 2);
  EXPECT_TRUE(d->canCreate);

  // A ready item keeps its template's name.
  k.h.press("IngredientLettuce");
  k.h.step();
  engine::GameObject* leaf = k.h.find("Lettuce");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->tag(), "deliveryQueueItem");
  EXPECT_FALSE(leaf->getComponent<ProductMover>()->needsProcess);
  k.h.release();
  k.h.step();
}

TEST(Stock, EmptyStockHintShowsOncePerDispenserInTheRestaurant) {
  Kitchen k(2);
  k.waitUntilPlayable();
  BuyAlertController* alert = BuyAlertController::find();
  IngredientsController* d = k.dispenser("IngredientTopBun");
  d->availableItemsCount = 0;
  k.h.step();
  EXPECT_TRUE(alert->isActive);
  EXPECT_TRUE(d->alertShown);
  k.h.tap(engine::Vec3{0, 3, 0});  // any tap closes the hint
  EXPECT_FALSE(alert->isActive);
  // Refilling and emptying again must not bring the hint back, because alertShown stays set on
  // this dispenser.
  d->availableItemsCount = 2;
  k.h.step();
  d->availableItemsCount = 0;
  k.h.step(5);
  EXPECT_FALSE(alert->isActive);
  // Another dispenser running out hints again.
  k.dispenser("IngredientLettuce")->availableItemsCount = 0;
  k.h.step();
  EXPECT_TRUE(alert->isActive);
}

TEST(Stock, PressOnAnEmptyDispenserOpensThePanelAndTheGameStandsStill) {
  Kitchen k(2);
  k.waitUntilPlayable();
  IngredientsController* d = k.dispenser("IngredientBottomBun");
  // The odd fraction shows that the panel cuts the coins down to a whole number: 123.7 reads 123,
  // not 124.
  k.h.prefs().setFloat(keys::gameCoin, 123.7f);
  k.openPanelFor(d);
  IngredientPurchaseController* p = k.panel();
  EXPECT_EQ(p->_source.get(), &d->gameObject());
  EXPECT_EQ(p->componentName, "ingredient");
  EXPECT_FLOAT_EQ(p->price, static_cast<float>(d->_price));
  EXPECT_EQ(p->priceText->text, std::to_string(d->_price));
  EXPECT_EQ(p->totalCoin->text, "123");
  EXPECT_EQ(p->counter->text, "0");
  EXPECT_EQ(p->itemImage->sprite, d->itemSprite);
  // Time is slowed, not stopped: at this scale one game second takes 100000 real ones.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-5f);
  EXPECT_FALSE(k.mgc->enablePauseButton);
  EXPECT_EQ(k.h.find("BottomBun"), nullptr);  // no item came out

  // The kitchen behind the panel takes no presses.
  k.h.tap("IngredientLettuce");
  EXPECT_EQ(k.h.find("Lettuce"), nullptr);
  EXPECT_FALSE(IngredientsController::itemIsInHand);

  k.h.clickButton("RestaurantPlates/IngredientPurchasePanel/Close");
  EXPECT_FALSE(k.mgc->IngredientPurchasePanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(k.mgc->enablePauseButton);
}

TEST(Stock, PurchasesNeedMoreCoinsThanTheyCost) {
  // One item costs 5, so a bunch of five costs 25 and ten cost 50: 30 coins leave 5 and 51 leave
  // 1. Buy keeps the panel open either way, while the bunch buttons close it either way.
  struct Case {
    const char* button;
    float coins;
    int added;
    float coinsAfter;
    bool stillOpen;
  } cases[] = {
      {"Buy", 5, 0, 5, true},  // exactly the price is not enough
      {"Buy", 5.5f, 1, 0.5f, true}, {"5", 30, 5, 5, false},
      {"5", 25, 0, 25, false},  // a bunch costing all the coins buys nothing, and closes
      {"10", 51, 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " with " << c.coins << " coins");
    Kitchen k(2);
    k.waitUntilPlayable();
    IngredientsController* d = k.dispenser("IngredientBottomBun");
    ASSERT_EQ(d->_price, 5);
    k.h.prefs().setFloat(keys::gameCoin, c.coins);
    k.openPanelFor(d);
    k.h.clickButton(std::string("RestaurantPlates/IngredientPurchasePanel/") + c.button);
    // openPanelFor emptied the stock, so the count now is exactly what was bought.
    EXPECT_EQ(d->availableItemsCount, c.added);
    EXPECT_FLOAT_EQ(k.h.prefs().getFloat(keys::gameCoin), c.coinsAfter);
    EXPECT_EQ(k.mgc->IngredientPurchasePanel->activeSelf(), c.stillOpen);
    if (c.stillOpen) {
      IngredientPurchaseController* p = k.panel();
      EXPECT_EQ(p->counter->text, std::to_string(c.added));
      EXPECT_EQ(p->screenMsg->color,
                c.added > 0 ? IngredientPurchaseController::kAddedColor : IngredientPurchaseController::kRefusedColor);
      // The shown total is cut to a whole number, so 0.5 coins left reads 0.
      EXPECT_EQ(p->totalCoin->text, std::to_string(static_cast<int>(c.coinsAfter)));
    }
  }
}

TEST(Stock, TutorialLocksEveryDispenserAndUnlocksThemOneByOne) {
  Kitchen k(1);  // the veg burger tutorial
  k.h.step();
  ASSERT_TRUE(HelpHandController::isThisTutorial);
  // An object with no collider also counts as locked. The check that exactly one dispenser is
  // unlocked at each step is what proves the colliders are there.
  auto locked = [](engine::GameObject* g) {
    for (auto* c : g->getComponentsInChildren<engine::BoxCollider>(true)) {
      if (c->enabled()) return false;
    }
    return true;
  };
  ASSERT_EQ(k.manager->tutorialItems.size(), 5u);
  for (auto& d : k.manager->tutorialItems) EXPECT_TRUE(locked(d.get()));
  // The manager alone: the hand's own per-step gating is tested with the hand (tests/tutorial).
  for (auto& step :
       k.h.find("HelpHand")->getComponent<HelpHandController>()->tutorials.byName["VegBurgerTutorial"].steps) {
    step.opens = {};
    step.hasDispenser = false;
  }
  // The first call opens dispenser 0, and each later call closes the one before and opens the
  // next. The colliders are read straight after the call, with no frame between.
  for (size_t step = 0; step < 5; ++step) {
    k.manager->EnableCurrentIngredient();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(locked(k.manager->tutorialItems[i].get()), i != step) << step << "/" << i;
  }
  k.manager->EnableCurrentIngredient();  // past the last one: everything stays locked
  for (auto& d : k.manager->tutorialItems) EXPECT_TRUE(locked(d.get()));
}

}  // namespace
