// The home kitchen's dishes that no level orders, played in the kitchen with its breakfast
// corner: the sandwich and the omelette stacked on a plate, and the fried egg.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/scene.h"
#include "home_fixture.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/egg_controller.h"
#include "stations/fry_pan_controller.h"
#include "stations/grill_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using home::BreakfastAssets;
using home::Home;
using home::ids;

// The sandwich's pieces climb from the home plate's 0.14, 0.15 a piece and 0.05 nearer; once
// complete the plate shows the finished sandwich in their place, and a customer who ordered one
// takes it.
TEST(HomeBreakfast, ASandwichStacksAndIsRecognised) {
  BreakfastAssets a;
  Home k(2, {7}, a.options(), "Fixture");
  CustomerController* customer = k.customer();
  ASSERT_NE(customer, nullptr);
  const std::vector<std::string> pieces = {"Bread", "Lettuce", "Tomato", "Cheese", "TopBread"};
  for (size_t i = 0; i < pieces.size(); ++i) {
    k.h.drag(pieces[i] + "BasketPress", "plate_1");
    ASSERT_EQ(k.plate().IngredientsList.size(), i + 1) << pieces[i];
    Vec3 at = k.plate().IngredientsList.back()->transform().localPosition();
    EXPECT_NEAR(at.y, 0.14f + 0.15f * static_cast<float>(i), 1e-4f) << pieces[i];
    EXPECT_NEAR(at.z, -0.05f * static_cast<float>(i + 1), 1e-4f) << pieces[i];
    if (i == 0) {
      EXPECT_EQ(k.plate().itemToMake, "sandwitch");
    }
  }
  EXPECT_EQ(ids(k.plate()), (std::vector<int>{4, 14, 13, 12, 15}));
  for (auto& piece : k.plate().IngredientsList)
    EXPECT_FALSE(piece->getComponent<engine::SpriteRenderer>()->enabled()) << piece->name();
  EXPECT_TRUE(k.plate().sandwich_ToShow->activeSelf());

  k.h.drag("plate_1", customer->gameObject().name());
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{6});
  EXPECT_FALSE(k.plate().sandwich_ToShow->activeSelf());
  EXPECT_EQ(MainGameController::ingredientsUnused, 0);
}

// The omelette starts with its egg cooked on the griddle; a plate already started as a sandwich
// sends that egg back to the griddle.
TEST(HomeBreakfast, AnOmeletteStartsWithTheGriddledEgg) {
  BreakfastAssets a;
  Home k(2, {8}, a.options(), "Fixture");
  CustomerController* customer = k.customer();
  ASSERT_NE(customer, nullptr);
  auto* griddle = k.comp<GrillController>("Griddle");
  k.h.drag("EggBasketPress", "Griddle");
  EXPECT_TRUE(griddle->isOn);
  k.seconds(3.2f);
  GameObject* egg = k.newest("OmeletteEgg_");
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->tag(), "ingredient");

  k.plate(2).itemToMake = "sandwitch";
  k.plate(2).itemOnPlate = 1;  // as if its bread lay there
  k.h.drag(egg->name(), "plate_2");
  EXPECT_EQ(egg->transform().parentObject(), k.obj("Griddle")) << "a sandwich takes no egg";
  k.plate(2).itemOnPlate = 0;

  k.h.drag(egg->name(), "plate_1");
  EXPECT_EQ(k.plate().itemToMake, "omlate");
  EXPECT_TRUE(griddle->isEmpty);
  for (const char* b : {"OnionBasketPress", "TomatoBasketPress", "HerbsBasketPress"}) k.h.drag(b, "plate_1");
  EXPECT_EQ(ids(k.plate()), (std::vector<int>{1, 16, 13, 17}));
  k.h.drag("plate_1", customer->gameObject().name());
  EXPECT_EQ(customer->correctServedProduct, std::vector<int>{7});
}

// An egg fried on the pan names the product it is (9) and a customer who ordered it takes it; a
// customer who did not sends it back onto its pan, where it stays: its delivery ended with the
// release.
TEST(HomeBreakfast, AFriedEggIsTakenByTheCustomerWhoOrderedItOnly) {
  struct Case {
    const char* what;
    int ordered;
    bool taken;
  } cases[] = {{"ordered", 9, true}, {"not ordered", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BreakfastAssets a;
    Home k(2, {c.ordered}, a.options(), "Fixture");
    CustomerController* customer = k.customer();
    ASSERT_NE(customer, nullptr);
    auto* pan = k.comp<FryPanController>("FryPan");
    // Holding the press on the box takes one egg.
    k.h.press("FryEggBox");
    k.h.step(5);
    k.h.dragTo(k.h.worldPos("FryPan"), 6);
    ASSERT_EQ(k.h.findAllPrefix("Egg_").size(), 1u);
    GameObject* egg = k.newest("Egg_");
    EXPECT_FALSE(pan->isEmpty);
    k.seconds(2.8f);
    EXPECT_EQ(egg->tag(), "Untagged") << "still frying";
    k.seconds(0.4f);
    ASSERT_EQ(egg->tag(), "sideRequest");
    Vec3 onPan = egg->transform().position();
    k.seconds(10);  // within the customer's patience
    EXPECT_EQ(egg->tag(), "sideRequest") << "a fried egg never burns";

    k.h.drag(egg->name(), customer->gameObject().name());
    k.h.step(5);
    if (c.taken) {
      EXPECT_EQ(customer->correctServedProduct, std::vector<int>{8});
      EXPECT_TRUE(k.h.findAllPrefix("Egg_").empty());
      EXPECT_TRUE(pan->isEmpty);
      continue;
    }
    EXPECT_TRUE(customer->correctServedProduct.empty());
    EXPECT_LT(Vec3::distance(egg->transform().position(), onPan), 1e-4f);
    EXPECT_FALSE(pan->isEmpty);
    // The next press elsewhere, and a drag across the kitchen, leave it where it is.
    k.h.drag(Vec3{-4, 3.5f, 0}, Vec3{4, -2, 0}, 10);
    EXPECT_LT(Vec3::distance(egg->transform().position(), onPan), 1e-4f);
    EXPECT_EQ(egg->tag(), "sideRequest");
  }
}

}  // namespace
