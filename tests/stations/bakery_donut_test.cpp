// The bakery's donut station through the real scene: fried on the pan, put on a plate, topped
// with cream and chocolate, served; the orders its steps must come in.

#include <gtest/gtest.h>

#include "bakery_fixture.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "stations/bakery_donut_mover.h"
#include "stations/grill_controller.h"

using bakery_test::Bakery;
using bakery_test::kFps;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kDonut = 5;

// A raw donut from the box onto the pan, fried.
GameObject* fried(Bakery& b) {
  b.h.drag("DonutBox", "BakeryPan");
  GameObject* d = b.newest("donut_");
  if (!d) return nullptr;
  b.seconds(3.2f);
  return d;
}

BakeryDonutMover* mover(GameObject* d) { return d ? d->getComponent<BakeryDonutMover>() : nullptr; }

}  // namespace

TEST(BakeryDonut, FriedToppedAndServedOnAPlate) {
  Bakery b(2, {kDonut});
  CustomerController* customer = b.customer();
  ASSERT_NE(customer, nullptr);
  auto& pan = *b.comp<GrillController>("BakeryPan");

  b.h.drag("DonutBox", "BakeryPan");
  GameObject* donut = b.newest("donut_");
  ASSERT_NE(donut, nullptr);
  EXPECT_FALSE(pan.isEmpty);
  EXPECT_TRUE(pan.isOn);
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);  // counted once, when taken out
  b.seconds(2.5f);
  EXPECT_FALSE(mover(donut)->isProcessed);
  b.seconds(0.7f);
  ASSERT_TRUE(mover(donut)->isProcessed);
  EXPECT_EQ(donut->tag(), "ingredient");
  EXPECT_TRUE(pan.isOn);  // it stays on while the fried donut lies there

  b.h.drag(donut->name(), "serverPlate_2");
  EXPECT_TRUE(pan.isEmpty);
  EXPECT_FALSE(pan.isOn);
  EXPECT_EQ(donut->transform().parentObject(), b.obj("serverPlate_2"));
  EXPECT_EQ(donut->tag(), "targetDonut");
  EXPECT_EQ(b.plate().itemOnPlate, 1);
  EXPECT_TRUE(b.plate().deliveredProduct.empty());

  b.h.drag("CreamBowl", donut->name());
  b.h.step(15);
  EXPECT_TRUE(mover(donut)->readyForchoklate);
  b.h.drag("ChocoPot", donut->name());
  b.h.step(15);
  EXPECT_EQ(donut->tag(), "deliveryQueueItem");
  EXPECT_EQ(b.plate().deliveredProduct, std::vector<int>{1});
  EXPECT_EQ(b.plate().itemOnPlate, 2);
  EXPECT_TRUE(b.h.findAllPrefix("donut_").size() == 1) << "the toppings are gone";

  b.h.drag("serverPlate_2", b.name(customer));
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{kDonut - 1});
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
  EXPECT_GT(MainGameController::totalMoneyMade, 0);
  EXPECT_EQ(b.plate().itemOnPlate, 0);
  EXPECT_TRUE(b.plate().deliveredProduct.empty());
}

TEST(BakeryDonut, ToppingsOnlyInTheirOrder) {
  struct Case {
    const char* name;
    std::vector<const char*> toppings;
    bool cream, finished;
  };
  for (const Case& c : {Case{"chocolate first does nothing", {"ChocoPot"}, false, false},
                        Case{"chocolate after cream finishes it", {"ChocoPot", "CreamBowl", "ChocoPot"}, false, true},
                        Case{"cream twice is cream once", {"CreamBowl", "CreamBowl"}, true, false}}) {
    SCOPED_TRACE(c.name);
    Bakery b(2, {kDonut});
    GameObject* donut = fried(b);
    ASSERT_NE(donut, nullptr);
    b.h.drag(donut->name(), "serverPlate_2");
    for (const char* t : c.toppings) {
      b.h.drag(t, donut->name());
      b.h.step(15);
    }
    EXPECT_EQ(mover(donut)->readyForchoklate, c.cream);
    EXPECT_EQ(b.plate().deliveredProduct, c.finished ? std::vector<int>{1} : std::vector<int>{});
    // Half decorated, the plate stays where it is: presses reach the donut, not the plate.
    b.dragOut("serverPlate_2", Vec3{0, 2, 0});
    EXPECT_EQ(b.plate().gameObject().transform().position().x, 0);
    EXPECT_TRUE(b.h.findAllPrefix("donut_").size() == 1) << "every topping is gone";
  }
}

TEST(BakeryDonut, AFriedDonutGoesOnlyOntoAnEmptyPlateInReach) {
  Bakery b(2, {kDonut});
  GameObject* first = fried(b);
  ASSERT_NE(first, nullptr);
  b.h.drag(first->name(), "serverPlate_2");

  // A second donut: the plate that holds the first refuses it, and it goes back onto the pan.
  GameObject* second = fried(b);
  ASSERT_NE(second, nullptr);
  b.h.drag(second->name(), "serverPlate_2");
  EXPECT_EQ(second->transform().parentObject(), b.obj("BakeryPan"));
  EXPECT_EQ(second->tag(), "ingredient");
  EXPECT_FALSE(b.comp<GrillController>("BakeryPan")->isEmpty);

  // Far from every plate it goes back too; within reach of an empty one it lies there.
  b.dragOut(second->name(), Vec3{6, -3, 0});
  EXPECT_EQ(second->transform().parentObject(), b.obj("BakeryPan"));
  b.h.drag(second->name(), "serverPlate_3");
  EXPECT_EQ(second->transform().parentObject(), b.obj("serverPlate_3"));
}

TEST(BakeryDonut, RawDonutOffThePanOrOnABusyPanIsThrownAway) {
  Bakery b(2, {kDonut});
  // Released exactly 2 units from the pan: not on it (strictly closer is needed). The donut is
  // carried 0.2 left of and 0.2 above the pointer.
  Vec3 pan = b.h.worldPos("BakeryPan");
  b.dragOut("DonutBox", Vec3{pan.x + 0.2f, pan.y + 2 - 0.2f, 0});
  b.h.step();
  EXPECT_EQ(b.h.findAllPrefix("donut_").size(), 0u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);

  ASSERT_NE(fried(b), nullptr);
  b.h.drag("DonutBox", "BakeryPan");  // the pan holds the fried one
  b.h.step();
  EXPECT_EQ(b.h.findAllPrefix("donut_").size(), 1u);
  EXPECT_EQ(MainGameController::ingredientsUnused, 1);
}

TEST(BakeryDonut, AFriedDonutIsNotPickedUpWhileSomethingElseIsInHand) {
  Bakery b(2, {kDonut});
  GameObject* donut = fried(b);
  ASSERT_NE(donut, nullptr);
  // One finger takes cream from its bowl and slides on over the fried donut to a plate: a moving
  // touch presses whatever it passes, but the hand already holds the cream.
  auto screen = [](Vec3 w) {
    Vec3 s = engine::Camera::main()->worldToScreenPoint(w);
    return engine::Vec2{s.x, s.y};
  };
  engine::InputState& in = b.h.engine().input();
  Vec3 bowl = b.h.worldPos("CreamBowl");
  in.touchDown(0, screen(bowl));
  b.h.step();
  in.touchMove(0, screen(bowl + Vec3{0.05f, 0, 0}));
  b.h.step();
  ASSERT_NE(b.newest("donut_"), donut) << "the cream is in hand";
  in.touchMove(0, screen(donut->transform().position()));
  b.h.step();
  in.touchMove(0, screen(b.h.worldPos("serverPlate_2")));
  b.h.step(3);
  in.touchUp(0, screen(b.h.worldPos("serverPlate_2")));
  b.h.step(15);
  EXPECT_EQ(donut->transform().parentObject(), b.obj("BakeryPan"));
  EXPECT_EQ(donut->tag(), "ingredient");
}
