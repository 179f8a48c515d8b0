// Serving plates and the trash bin through the real restaurant scene: carrying a plate to a
// customer, refusal, emptying into the bin, burger recognition and the wrong-burger hint.
#include <gtest/gtest.h>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "levelplay/trash_bin_controller.h"
#include "stations/ingredients_controller.h"
#include "tutorial/help_hand_controller.h"

namespace {

// Each test builds a Kitchen, which loads the restaurant scene and waits until presses get
// through, then puts test items straight on the plate without going through the stations. The
// harness then plays the finger, pressing, moving and releasing, and the checks read the plate,
// bin, customer and hint state left behind. Acceptance of a delivery is a static flag on
// CustomerController, shared by all customers, so a test has to mind what an earlier delivery left
// there. Items are held as Refs, which turn false once the object is destroyed, and are looked at
// one frame after the drop.
constexpr int kFps = 50;
// The order of the ids matters: the same five as 1, 2, 14, 7, 8 count as a wrong burger in the
// table of the last test.
const std::vector<int> kVegBurger{1, 2, 7, 14, 8};

// Owns a running level with shortcuts to the objects under test. The pointers belong to the loaded
// scene and are good only while the harness lives.
struct Kitchen {
  game::Harness h;
  MainGameController* mgc = nullptr;
  PlateController* plate = nullptr;
  TrashBinController* bin = nullptr;

  explicit Kitchen(int level = 2) {
    Globals::reset();
    h.prefs().setString(keys::gameMode, keys::modeFreeplay);
    h.setLevel(1, level);
    h.load("ThemeRestaurent");
    mgc = h.find("GameController")->getComponent<MainGameController>();
    plate = h.find("serverPlate_2")->getComponent<PlateController>();
    bin = h.find("TrashBin")->getComponent<TrashBinController>();
    // Presses reach the kitchen once the target pop-up has lowered its wall.
    EXPECT_TRUE(h.stepUntil([&] { return mgc->wall && !mgc->wall->activeSelf(); }, 30 * kFps));
  }
  ~Kitchen() { Globals::reset(); }

  // Stacks one bare sprite per id, in the given order, so the plate's deliveredProduct ends up in
  // that order too. The returned Refs let a test tell later whether the plate kept or destroyed
  // its items.
  std::vector<engine::Ref<engine::GameObject>> load(const std::vector<int>& ids) {
    std::vector<engine::Ref<engine::GameObject>> items;
    for (int id : ids) {
      engine::GameObject* item = engine::SceneManager::activeScene()->createObject("TestItem_" + std::to_string(id));
      item->addComponent<engine::SpriteRenderer>();
      plate->AddItem(item, {id}, {0, 0.1f, -0.2f});
      items.emplace_back(item);
    }
    return items;
  }
  // A customer sitting at x with a veg burger order, ready to receive.
  CustomerController* customerAt(float x) {
    // It starts half a unit left of its seat and walks there, so it becomes able to receive by its
    // own arrival rather than by a flag set here. The single need means one accepted plate
    // completes the order.
    engine::GameObject* g = engine::instantiate(mgc->customers.at(0), {x - 0.5f, 2, 0.1f});
    auto* c = g->getComponent<CustomerController>();
    c->destination = {x, 2, 0};
    c->customerNeeds = {0};
    c->IngredientsList = {kVegBurger};
    c->servedMark = {false};
    EXPECT_TRUE(h.stepUntil([&] { return c->isAbleToRecieve; }, 5 * kFps));
    return c;
  }
  // 20 frames at 50 a second are 0.4 s, which leaves a margin over the 0.25 s.
  void settle() { h.step(20); }  // the 0.25 s after a return in which no plate can be taken
};

TEST(Plate, OneIngredientMissingIsRefusedAndTheCarriedPlateComesBackFull) {
  Kitchen k;
  CustomerController* c = k.customerAt(0);
  auto items = k.load({1, 2, 7, 8});  // no tomato
  engine::Vec3 home = k.plate->initialPosition;
  k.h.drag("serverPlate_2", c->gameObject().name(), 10);
  EXPECT_FALSE(CustomerController::isCorrectProduct);
  EXPECT_FALSE(c->isLeaving);
  EXPECT_EQ(k.plate->transform().position(), home);
  EXPECT_EQ(k.plate->deliveredProduct, (std::vector<int>{1, 2, 7, 8}));
  EXPECT_EQ(k.plate->itemOnPlate, 4);
  k.h.step();
  for (auto& item : items) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform().parentObject(), &k.plate->gameObject());
  }
  // The same plate, completed, is then taken.
  k.settle();
  k.load({14});
  // Adding 14 last leaves 1, 2, 7, 8, 14, which is not the order of the recipe, so the list is put
  // in recipe order by hand before the second delivery.
  k.plate->deliveredProduct = kVegBurger;
  k.h.drag("serverPlate_2", c->gameObject().name(), 10);
  EXPECT_TRUE(CustomerController::isCorrectProduct);
  EXPECT_EQ(k.plate->itemOnPlate, 0);
  k.h.step();
  for (auto& item : items) EXPECT_FALSE(item);
}

TEST(Plate, ReleasedFarFromEveryoneComesBackUnchanged) {
  Kitchen k;
  k.customerAt(-6);
  k.load(kVegBurger);
  // The stale true must not be taken for this drop being accepted, or the plate would come back
  // empty with nobody served.
  CustomerController::isCorrectProduct = true;  // the last delivery, elsewhere, was accepted
  k.h.drag(k.plate->initialPosition, {3, -2.5f, 0}, 10);
  EXPECT_EQ(k.plate->transform().position(), k.plate->initialPosition);
  EXPECT_EQ(k.plate->deliveredProduct, kVegBurger);
  EXPECT_EQ(k.plate->itemOnPlate, 5);
  EXPECT_EQ(k.plate->IngredientsList.size(), 5u);
}

TEST(Plate, DroppedOnTheBinIsEmptiedExceptInATutorial) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "normal level");
    Kitchen k;
    auto items = k.load({1, 2, 7});
    // The flag is static and outlives the Kitchen, so it is set for each pass and cleared again at
    // the end to keep it out of later tests.
    HelpHandController::isThisTutorial = tutorial;
    k.h.press("serverPlate_2");
    k.h.step();
    engine::Vec3 bin = k.bin->transform().position();
    k.h.dragTo({bin.x + 0.5f, bin.y - 0.5f, 0}, 10);  // the plate hangs up-left of the pointer
    EXPECT_EQ(k.plate->transform().position(), k.plate->initialPosition);
    k.h.step();
    if (tutorial) {
      EXPECT_EQ(k.plate->itemOnPlate, 3);
      EXPECT_EQ(k.plate->deliveredProduct, (std::vector<int>{1, 2, 7}));
      for (auto& item : items) EXPECT_TRUE(item);
    } else {
      EXPECT_EQ(k.plate->itemOnPlate, 0);
      EXPECT_TRUE(k.plate->deliveredProduct.empty());
      EXPECT_TRUE(k.plate->IngredientsList.empty());
      for (auto& item : items) EXPECT_FALSE(item);
    }
    HelpHandController::isThisTutorial = false;
  }
}

TEST(Plate, BinLidOpensWhileTheCarriedPlateIsWithinTwoUnits) {
  Kitchen k;
  k.load({1});
  auto* lid = k.bin->getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(lid->sprite, k.bin->state[0]);
  engine::Vec3 bin = k.bin->transform().position();
  k.h.press("serverPlate_2");
  k.h.step();
  // The plate hangs 0.5 left of and 0.5 above the pointer, so adding 0.5 to x and taking 0.5 from
  // y cancels that. What remains is a purely horizontal distance of 1.9, just inside the limit of
  // 2; the 2.1 below is just outside it.
  k.h.move(engine::Vec3{bin.x + 0.5f - 1.9f, bin.y - 0.5f, 0});  // plate 1.9 left of the bin
  k.h.step(2);
  EXPECT_TRUE(k.bin->isCloseEnoughToTrashbin);
  EXPECT_EQ(lid->sprite, k.bin->state[1]);
  k.h.move(engine::Vec3{bin.x + 0.5f - 2.1f, bin.y - 0.5f, 0});
  k.h.step(2);
  EXPECT_FALSE(k.bin->isCloseEnoughToTrashbin);
  EXPECT_EQ(lid->sprite, k.bin->state[0]);
  // Let go at 2.1 units, the plate is out of the bin's reach and keeps its one item.
  k.h.release();
  k.h.step();
  EXPECT_EQ(k.plate->itemOnPlate, 1);
}

TEST(Plate, GoesToTheLaterOfTwoCustomersInReach) {
  Kitchen k;
  CustomerController* first = k.customerAt(-1);
  CustomerController* second = k.customerAt(0.5f);
  k.load(kVegBurger);
  // Between the two: both are within reach of the plate, and both show it by a darker face.
  k.h.press("serverPlate_2");
  k.h.step();
  // The plate hangs at (-0.25, 2.5), which is 0.75 across and 0.5 up from both customers. Being
  // equally near, they cannot be told apart by distance, and the one created later gets the plate.
  k.h.move(engine::Vec3{0.25f, 2, 0});
  k.h.step(2);
  for (CustomerController* c : {first, second}) {
    EXPECT_TRUE(c->isCloseEnoughToDelivery);
    EXPECT_EQ(c->face->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  }
  k.h.release();
  k.h.step();
  EXPECT_TRUE(CustomerController::isCorrectProduct);
  EXPECT_FALSE(first->isLeaving);
  EXPECT_TRUE(second->isLeaving);
}

TEST(Plate, AnEmptyPlateCannotBeCarried) {
  Kitchen k;
  // The drag would end at a height where customers sit, but with nothing loaded the plate never
  // leaves its place and the hand stays free.
  k.h.drag(k.plate->initialPosition, {0, 2, 0}, 10);
  EXPECT_EQ(k.plate->transform().position(), k.plate->initialPosition);
  EXPECT_FALSE(IngredientsController::itemIsInHand);
}

TEST(Plate, FinishedBurgersShowTheirPictureAndOthersTheHintFourTimesOnly) {
  Kitchen k;
  struct Case {
    std::vector<int> ids;
    const char* shown;  // finished-burger picture, or null
    // Whether the contents earn the hint, before the limit of four is applied.
    bool hint;
  } cases[] = {
      {{1, 2, 7, 14, 8}, "VegBurger", false},
      {{1, 3, 7, 14, 8}, "ChickenBurger", false},
      // The egg burger is ordered too (the last level, the rush): a finished one is no wrong one.
      {{1, 4, 7, 14, 8}, "EggBurger", false},
      {{1, 2, 14, 7, 8}, nullptr, true},
      {{1, 3, 7, 14, 2}, nullptr, true},
      {{1, 2, 7, 14}, nullptr, false},
      {{1, 2, 7, 8, 8}, nullptr, true},
      {{5, 6, 15, 7, 8}, nullptr, true},
      {{1, 2, 14, 7, 8}, nullptr, true},
      {{1, 2, 14, 7, 8}, nullptr, true},
  };
  BuyAlertController* alert = BuyAlertController::find();
  ASSERT_NE(alert, nullptr);
  int hintsShown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    auto items = k.load(c.ids);
    // Closes a hint left open by the previous row, so isActive speaks for this row alone.
    alert->DesableThis();
    k.plate->CheckForFinalProcess();
    for (const char* name : {"VegBurger", "EggBurger", "ChickenBurger"}) {
      bool on = k.plate->gameObject().findChild(name)->activeSelf();
      // The null test comes first because a std::string cannot be built from a null pointer.
      EXPECT_EQ(on, c.shown && std::string(c.shown) == name) << name;
    }
    if (c.shown) {
      // The single picture replaces the stacked pieces, which are hidden but still exist until the
      // plate is emptied.
      for (auto& item : items) EXPECT_FALSE(item->getComponent<engine::SpriteRenderer>()->enabled());
    }
    // Counted before the comparison, so the fourth wrong burger still shows the hint. The fifth
    // and sixth, the last two rows, show none, and the saved count stays at 4.
    if (c.hint) ++hintsShown;
    EXPECT_EQ(alert->isActive, c.hint && hintsShown <= 4);
    EXPECT_EQ(k.h.prefs().getInt(keys::clearPlateAlertCount), std::min(hintsShown, 4));
    k.plate->EmptyPlate();
    k.plate->ClearPlate();
    k.h.step();
  }
  // Guards the table itself: with four wrong burgers or fewer, the limit would go untested.
  EXPECT_EQ(hintsShown, 6);
}

}  // namespace
