// The bakery's cupcake tray through the real scene: batter, the oven, back to the table, cream,
// gems, six cupcakes served one by one; the stages out of order and the tray's batch states.

#include <gtest/gtest.h>

#include "bakery_fixture.h"
#include "engine/assets.h"
#include "engine/render.h"
#include "stations/cup_cake_controller.h"

using bakery_test::Bakery;
using bakery_test::kFps;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kCupCake = 6;

struct Tray {
  Bakery& b;
  CupCakeController& c;
  explicit Tray(Bakery& bakery) : b(bakery), c(*bakery.comp<CupCakeController>("CupCakeTray")) {}

  GameObject* trayObject() const { return b.obj("Tray"); }
  void topping(const char* bowl) {
    b.h.drag(bowl, "CupCakeTray");
    b.seconds(1.8f);  // six cups, 0.25 s apart
  }
  void bake() {
    b.h.drag("CupCakeTray", "BakeryOven");
    b.seconds(c.processTime + 1.8f);
  }
  void backToTable() { b.dragOut("CupCakeTray", b.h.worldPos("TrayTable")); }
  // Batter, baked, back on the table, cream and gems: ready to serve.
  void finish() {
    topping("BatterBowl");
    bake();
    backToTable();
    topping("FrostingBowl");
    topping("GemsJar");
  }
  std::string cupSprite(int i) const {
    auto* r = c.cups[static_cast<size_t>(i)]->getComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : "";
  }
  int cupsShown() const {
    int n = 0;
    for (const auto& cup : c.cups) n += cup->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(BakeryCupcake, BakedDecoratedAndServedFromTheTray) {
  Bakery b(11, {kCupCake});
  Tray t(b);
  CustomerController* customer = b.customer();
  ASSERT_NE(customer, nullptr);
  Vec3 table = t.trayObject()->transform().position();

  t.topping("BatterBowl");
  EXPECT_FALSE(t.c.isEmpty);
  EXPECT_TRUE(t.c.canMoveToMachine);
  EXPECT_EQ(t.cupSprite(5), "bakery/cup_batter");

  b.h.drag("CupCakeTray", "BakeryOven");
  EXPECT_TRUE(t.c.isProssesing);
  EXPECT_TRUE(b.obj("Baking")->activeSelf());
  EXPECT_FALSE(t.c.cups[0]->activeSelf()) << "the batch is hidden in the oven";
  b.seconds(t.c.processTime + 0.1f);
  EXPECT_TRUE(t.c.isProssesed);
  EXPECT_TRUE(t.c.isOnMachine);
  EXPECT_FALSE(b.obj("Baking")->activeSelf());
  b.seconds(1.8f);
  EXPECT_EQ(t.cupSprite(5), "bakery/cup_baked");

  t.backToTable();
  EXPECT_EQ(t.trayObject()->transform().position(), table);
  EXPECT_TRUE(t.c.isReadyForCream);
  t.topping("FrostingBowl");
  EXPECT_TRUE(t.c.isReadyForGems);
  t.topping("GemsJar");
  EXPECT_TRUE(t.c.isReadyToServe);
  EXPECT_EQ(t.cupSprite(0), "bakery/cup_final");

  b.h.drag("CupCakeTray", b.name(customer));
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{kCupCake - 1});
  EXPECT_EQ(t.c.maxAvailable, 5);
  EXPECT_EQ(t.cupsShown(), 5);
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);  // nothing of the bakery's counter items counts
}

TEST(BakeryCupcake, CupsChangeOneByOneAQuarterSecondApart) {
  Bakery b(11, {kCupCake});
  Tray t(b);
  b.h.drag("BatterBowl", "CupCakeTray");
  // The release frame and the topping's 0.2 s before it is gone; the first cup 0.25 s after.
  int changed = 0;
  std::vector<int> at;
  for (int f = 0; f < 2 * kFps && changed < 6; ++f) {
    b.h.step();
    int now = 0;
    for (int i = 0; i < 6; ++i) now += t.cupSprite(i) == "bakery/cup_batter" ? 1 : 0;
    if (now > changed) at.push_back(f);
    changed = now;
  }
  ASSERT_EQ(changed, 6);
  ASSERT_EQ(at.size(), 6u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.25 * kFps, 1) << i;
  // The tray may go into the oven before the last cup has changed.
  Bakery b2(11, {kCupCake});
  Tray t2(b2);
  b2.h.drag("BatterBowl", "CupCakeTray");
  b2.h.step(5);
  b2.h.drag("CupCakeTray", "BakeryOven");
  EXPECT_TRUE(t2.c.isProssesing);
}

TEST(BakeryCupcake, StagesOutOfOrderDoNothing) {
  Bakery b(11, {kCupCake});
  Tray t(b);
  // An empty tray does not go into the oven, and cream or gems on it do nothing.
  b.h.drag("CupCakeTray", "BakeryOven");
  EXPECT_FALSE(t.c.isProssesing);
  EXPECT_EQ(t.trayObject()->transform().parentObject(), b.obj("CupCakeIngredients"));
  t.topping("FrostingBowl");
  t.topping("GemsJar");
  EXPECT_TRUE(t.c.isEmpty);
  EXPECT_FALSE(t.c.isReadyForGems);

  // Batter twice is batter once; cream before baking does nothing.
  t.topping("BatterBowl");
  t.topping("BatterBowl");
  t.topping("FrostingBowl");
  EXPECT_FALSE(t.c.isReadyForGems);

  // Let go away from the oven, the tray comes back to its table unchanged.
  b.dragOut("CupCakeTray", Vec3{3, -2.5f, 0});
  EXPECT_FALSE(t.c.isProssesing);
  EXPECT_TRUE(t.c.canMoveToMachine);

  // In the oven, a press neither takes it out nor puts it in again until it is baked.
  b.h.drag("CupCakeTray", "BakeryOven");
  b.h.step(10);
  b.dragOut("CupCakeTray", b.h.worldPos("TrayTable"));
  EXPECT_EQ(t.trayObject()->transform().parentObject(), b.obj("BakeryOven"));
  b.seconds(t.c.processTime);

  // Baked, and let go away from its table: back into the oven, still baked.
  b.dragOut("CupCakeTray", Vec3{4, 0.5f, 0});
  EXPECT_EQ(t.trayObject()->transform().parentObject(), b.obj("BakeryOven"));
  EXPECT_TRUE(t.c.isOnMachine);
  EXPECT_FALSE(t.c.isReadyForCream);
  // Gems before cream do nothing either.
  t.backToTable();
  t.topping("GemsJar");
  EXPECT_FALSE(t.c.isReadyToServe);
}

TEST(BakeryCupcake, ABatchServesSixThenTheNextPressStartsANewOne) {
  Bakery b(11, {kCupCake});
  Tray t(b);
  t.finish();
  // A cupcake let go far from every customer goes back into its cup.
  b.dragOut("CupCakeTray", Vec3{3, -2.5f, 0});
  b.h.step();
  EXPECT_EQ(t.c.maxAvailable, 6);
  EXPECT_EQ(t.cupsShown(), 6);
  EXPECT_TRUE(b.h.findAllPrefix("CupCake_").empty());

  // Six taken out (each one given to nobody is given back, so take them and throw them at a
  // customer who wants them).
  for (int served = 0; served < 6; ++served) {
    CustomerController* c = b.customer();
    ASSERT_NE(c, nullptr) << served;
    b.h.drag("CupCakeTray", b.name(c));
    EXPECT_EQ(t.c.maxAvailable, 5 - served);
    b.seconds(0.2f);
  }
  EXPECT_EQ(t.cupsShown(), 0);
  // The seventh press makes nothing and starts a fresh, empty batch.
  b.h.tap("CupCakeTray");
  b.h.step();
  EXPECT_TRUE(b.h.findAllPrefix("CupCake_").empty());
  EXPECT_TRUE(t.c.isEmpty);
  EXPECT_FALSE(t.c.isReadyToServe);
  EXPECT_EQ(t.c.maxAvailable, 6);
  EXPECT_EQ(t.cupsShown(), 6);
  EXPECT_EQ(t.cupSprite(3), "bakery/cup_empty");
}
