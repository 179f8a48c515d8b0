// The kitchen's feedback, played like a player through the real scenes. Every refused action
// says why: on each kind of station of every kitchen, the refusal's note shows its text next to
// what said no, and that shakes (refusals change nothing else: the balance report shows the play
// unchanged). A plate sent back shows the pictures of what it lacks. The target card goes on a
// tap, the tutorial points out where to start when a closed dispenser is pressed, a customer is
// greyed only for a plate carried to it, the cone is carried under the finger, and the bakery's
// cases count what they hold.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/assets.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/hud/target_controller.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/look_wobble.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"
#include "stations/display_case.h"
#include "stations/ingredients_controller.h"
#include "stations/tea_cup_mover.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kFps = 50;

const char* kScenes[] = {"", "ThemeRestaurent", "ThemeSeaBeach", "ThemeHome", "ThemeBakery"};

// A level of a kitchen past its target pop-up, every customer wanting `orders`.
struct Kitchen {
  game::Harness h;
  Kitchen(int theme, int level, std::vector<int> orders, const std::string& language = "en") {
    h.prefs().setInt(keys::traceBinAlert, 1);  // burning is tested without the first-burn hint
    h.prefs().setString(keys::currentLanguage, language);
    h.prefs().setFloat(keys::gameCoin, 200);
    h.setLevel(theme, level);
    if (!orders.empty()) Globals::orderTables[static_cast<size_t>(theme - 1)][static_cast<size_t>(level - 1)] = orders;
    h.load(kScenes[theme]);
    h.step(4 * kFps);
  }
  GameObject* newest(const std::string& prefix) const {
    auto all = h.findAllPrefix(prefix);
    return all.empty() ? nullptr : all.back();
  }
  CustomerController* customer() {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (c && c->isAbleToRecieve && !c->isLeaving) found = c;
          }
          return found != nullptr;
        },
        40 * kFps);
    return found;
  }
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // Carries from an object so that what it carries, hanging at `offset` from the finger, lands
  // on `onto`.
  void dragLanding(const std::string& from, const std::string& onto, Vec3 offset) {
    h.press(from);
    h.step();
    Vec3 at = h.worldPos(onto);
    h.dragTo({at.x - offset.x, at.y - offset.y, 0}, 8);
  }
};

// What the refusal did: the name of what said no (a prefix, for pieces with numbers), with the
// key of its note. The action returns the object that should have said it.
struct Case {
  const char* what;
  int theme, level;
  std::vector<int> orders;
  GameObject* (*refuse)(Kitchen&);
  const char* key;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Refusal : public testing::TestWithParam<Case> {};

TEST_P(Refusal, ShowsWhyNextToWhatSaidNo) {
  const Case& c = GetParam();
  Kitchen k(c.theme, c.level, c.orders);
  GameObject* refuser = c.refuse(k);
  ASSERT_NE(refuser, nullptr) << "the action found what it refuses at";
  RefusalNote* note = RefusalNote::find();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->showing(), c.key);
  EXPECT_EQ(note->about(), refuser) << note->about()->name();
  auto* wobble = refuser->getComponent<LookWobble>();
  EXPECT_TRUE(wobble && wobble->running()) << "what said no shakes";
  ASSERT_NE(note->text.get(), nullptr);
  EXPECT_EQ(note->text->text, engine::Loc::get(c.key));
  EXPECT_NE(note->text->text, c.key) << "the text table has it";
  // It goes by itself, in well under two seconds, and leaves nothing moved.
  k.h.step(2 * kFps);
  EXPECT_EQ(note->showing(), "");
  EXPECT_FALSE(note->gameObject().activeSelf());
  refuser->forEachComponentInChildren<engine::Drawable>([](engine::Drawable* d) {
    EXPECT_EQ(d->drawOffset, (Vec3{0, 0, 0}));
  });
}

// The refusals, one a function: each plays it and returns what should say no.

GameObject* burnt(Kitchen& k) {
  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(3 + 5 + 0.5f);  // cooked, warm, burnt
  return k.h.find("Grill_1");
}

GameObject* plateMissesAPiece(Kitchen& k) {
  CustomerController* c = k.customer();
  k.h.drag("IngredientBottomBun", "serverPlate_2");
  k.h.drag("serverPlate_2", c->gameObject().name());
  return c->currentNeedsFrame.get();
}
GameObject* grillIsBusy(Kitchen& k) {
  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(1.2f);  // the dispenser rearms
  k.h.drag("IngredientVegPatty", "Grill_1");
  return k.h.find("Grill_1");
}
GameObject* burntPieceBlocksTheGrill(Kitchen& k) {
  burnt(k);
  k.h.drag("IngredientVegPatty", "Grill_1");
  return k.h.find("Grill_1");
}
GameObject* burntPieceOnAPlate(Kitchen& k) {
  burnt(k);
  k.h.drag(k.newest("VegPatty")->name(), "serverPlate_2");
  return k.h.find("Grill_1");
}
GameObject* samePieceTwice(Kitchen& k) {
  k.h.drag("IngredientBottomBun", "serverPlate_2");
  k.seconds(1.2f);
  k.h.drag("IngredientBottomBun", "serverPlate_2");
  return k.h.find("serverPlate_2");
}
GameObject* rawPieceOnAPlate(Kitchen& k) {
  k.h.drag("IngredientVegPatty", "serverPlate_2");
  return k.h.find("serverPlate_2");
}
GameObject* emptyPlatePressed(Kitchen& k) {
  k.h.tap("serverPlate_2");
  return k.h.find("serverPlate_2");
}
GameObject* spiceOnAnEmptyGrill(Kitchen& k) {
  k.h.drag("SpiceJar", "Grill_1");
  return k.h.find("Grill_1");
}
GameObject* cupOnABusyMachine(Kitchen& k) {
  k.h.drag("CupStack", "CoffeeMaker");
  k.seconds(1.2f);
  k.h.drag("CupStack", "CoffeeMaker");
  return k.h.find("CoffeeMaker");
}
GameObject* handedProductNotOrdered(Kitchen& k) {
  CustomerController* c = k.customer();
  k.h.drag("CupStack", "CoffeeMaker");
  k.seconds(5.5f);
  k.h.drag(k.newest("CoffeeCup-RAW")->name(), c->gameObject().name());
  return c->currentNeedsFrame.get();
}
GameObject* tooFewCoinsForABunch(Kitchen& k) {
  engine::Prefs::setFloat(keys::gameCoin, 3);
  GameObject* box = k.h.find("IngredientBottomBun");
  box->getComponent<IngredientsController>()->availableItemsCount = 0;
  k.h.tap("IngredientBottomBun");
  k.h.clickButton("RestaurantPlates/IngredientPurchasePanel/5");
  return box;
}
GameObject* boilPotIsBusy(Kitchen& k) {
  k.h.drag("IngredientLobsterBoil", "BoilMachine");
  k.seconds(1.2f);
  k.h.drag("IngredientLobsterBoil", "BoilMachine");
  return k.h.find("BoilMachine");
}
GameObject* fullTeaCup(Kitchen& k) {
  auto* cup = k.h.find("DummyCup1")->getComponent<TeaCupMover>();
  k.h.press("TeaPot");
  k.h.step();
  k.h.move("DummyCup1");
  k.h.stepUntil([&] { return cup->isReady; }, 10 * kFps);
  k.h.release();
  k.h.step();
  // Held over the full cup again.
  k.h.press("TeaPot");
  k.h.step();
  k.h.move("DummyCup1");
  k.h.step(3);
  k.h.release();
  k.h.step();
  return k.h.find("DummyCup1");
}
GameObject* toasterIsBusy(Kitchen& k) {
  k.h.drag("BreadBagPress", "ToastMachine");
  k.seconds(1.2f);
  k.h.drag("BreadBagPress", "ToastMachine");
  return k.h.find("ToastMachine");
}
GameObject* toastOntoAPlateThatHoldsOne(Kitchen& k) {
  for (int i = 0; i < 2; ++i) {
    k.h.drag("BreadBagPress", "ToastMachine");
    k.seconds(5.8f);
    k.h.drag(k.newest("toast_")->name(), "plate_1");
  }
  return k.h.find("plate_1");
}
GameObject* secondEggOnTheShakshuka(Kitchen& k) {
  k.h.drag("ShakshukaPotPress", "Pan_1");
  GameObject* base = k.newest("ShakShuka_");
  k.dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
  k.seconds(1.2f);
  k.dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
  return base;
}
GameObject* toppingWithoutAPizza(Kitchen& k) {
  k.h.drag("ToppingCheeseBowlPress", "plate_1");
  return k.h.find("plate_1");
}
GameObject* emptyTrayPressed(Kitchen& k) {
  k.h.tap("CupCakeTray");
  return k.h.find("CupCakeTray")->transform().parentObject();
}
GameObject* creamOnAnUnbakedTray(Kitchen& k) {
  k.h.drag("BatterBowl", "CupCakeTray");
  k.seconds(0.5f);
  k.h.drag("FrostingBowl", "CupCakeTray");
  return k.h.find("CupCakeTray");
}
GameObject* fullFryMachine(Kitchen& k) {
  k.h.tap("FryMachine");
  k.seconds(4.5f);  // every place holds a portion
  k.h.tap("FryMachine");
  return k.h.find("FryMachine");
}
GameObject* fullConeRack(Kitchen& k) {
  k.h.tap("ConeRack");
  return k.h.find("ConeRack");
}
GameObject* juiceMachineAtWork(Kitchen& k) {
  k.h.tap("JuiceMachine");
  k.seconds(0.5f);
  // Above the glass it is making, which takes presses on itself.
  k.h.tap(k.h.worldPos("JuiceMachine") + Vec3{0, 0.6f, 0});
  return k.h.find("JuiceMachine");
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, Refusal,
    testing::Values(
        // The restaurant.
        Case{"ThePlateMissesAPiece", 1, 2, {1}, plateMissesAPiece, "GameScene.Missing"},
        Case{"TheGrillIsBusy", 1, 2, {1}, grillIsBusy, "GameScene.InUse"},
        Case{"ABurntPieceBlocksTheGrill", 1, 2, {1}, burntPieceBlocksTheGrill, "GameScene.BinBurntFirst"},
        Case{"ABurntPieceGoesOnlyToTheBin", 1, 2, {1}, burntPieceOnAPlate, "GameScene.BurntToBin"},
        Case{"TheSamePieceTwice", 1, 2, {1}, samePieceTwice, "GameScene.AlreadyOnPlate"},
        Case{"ARawPieceOnAPlate", 1, 2, {1}, rawPieceOnAPlate, "GameScene.CookFirst"},
        Case{"AnEmptyPlate", 1, 2, {1}, emptyPlatePressed, "GameScene.EmptyPlate"},
        Case{"SpiceOnAnEmptyGrill", 1, 6, {12}, spiceOnAnEmptyGrill, "GameScene.SpiceNeedsPiece"},
        Case{"ACupOnABusyMachine", 1, 2, {5}, cupOnABusyMachine, "GameScene.InUse"},
        Case{"AHandedProductNotOrdered", 1, 2, {1}, handedProductNotOrdered, "GameScene.NotOrdered"},
        Case{"TooFewCoinsForABunch", 1, 2, {1}, tooFewCoinsForABunch, "ItemPurchase.NotEnoughCoins"},
        // The sea beach.
        Case{"TheBoilPotIsBusy", 2, 10, {4}, boilPotIsBusy, "GameScene.InUse"},
        Case{"AFullTeaCup", 2, 15, {10}, fullTeaCup, "GameScene.Full"},
        // The home kitchen.
        Case{"TheToasterIsBusy", 3, 2, {1}, toasterIsBusy, "GameScene.InUse"},
        Case{"AToastOntoAPlateThatHoldsOne", 3, 2, {1}, toastOntoAPlateThatHoldsOne, "GameScene.NeedsEmptyPlate"},
        Case{"ASecondEggOnTheShakshuka", 3, 15, {5}, secondEggOnTheShakshuka, "GameScene.HasOne"},
        Case{"AToppingOnAPlateWithoutAPizza", 3, 6, {3}, toppingWithoutAPizza, "GameScene.BaseFirst"},
        // The bakery.
        Case{"AnEmptyTrayPressed", 4, 11, {6}, emptyTrayPressed, "GameScene.NotYet"},
        Case{"CreamOnAnUnbakedTray", 4, 11, {6}, creamOnAnUnbakedTray, "GameScene.NotYet"},
        Case{"AFullFryMachine", 4, 12, {9}, fullFryMachine, "GameScene.Full"},
        Case{"AFullConeRack", 4, 12, {8}, fullConeRack, "GameScene.Full"},
        Case{"TheJuiceMachineAtWork", 4, 12, {3}, juiceMachineAtWork, "GameScene.NotDone"}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

// ---------------------------------------------------------------------------- a plate sent back

struct Judged {
  const char* what;
  std::vector<std::vector<int>> entries;
  std::vector<bool> served;
  std::vector<int> delivered;
  int entry;
  std::vector<int> missing, extra;
  bool wrongOrder;
};

// The entry a plate comes closest to, and what it lacks or holds besides.
TEST(RefusedPlate, IsJudgedAgainstTheEntryItComesClosestTo) {
  const std::vector<Judged> cases = {
      {"a piece short", {{1, 2, 7, 14, 8}}, {false}, {1, 2, 7, 8}, 0, {14}, {}, false},
      {"a piece too many", {{4, 6, 15}}, {false}, {4, 6, 15, 15}, 0, {}, {15}, false},
      {"one piece for another", {{1, 2, 7, 14, 8}}, {false}, {1, 3, 7, 14, 8}, 0, {2}, {3}, false},
      {"the pieces in the wrong order", {{1, 2, 7, 14, 8}}, {false}, {1, 7, 2, 14, 8}, 0, {}, {}, true},
      {"the nearer of two entries", {{10, 9}, {1, 2, 7, 14, 8}}, {false, false}, {1, 2, 7}, 1, {14, 8}, {}, false},
      {"a served entry is passed over",
       {{1, 2, 7, 14, 8}, {1, 3, 7, 14, 8}},
       {true, false},
       {1, 2, 7, 14, 8},
       1,
       {3},
       {2},
       false},
  };
  for (const Judged& c : cases) {
    SCOPED_TRACE(c.what);
    CustomerController::Refusal r = CustomerController::judgePlate(c.entries, c.served, c.delivered);
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(r.missing, c.missing);
    EXPECT_EQ(r.extra, c.extra);
    EXPECT_EQ(r.wrongOrder, c.wrongOrder);
  }
}

// A bun and a patty for a veg burger: the note under the bubble pictures the lettuce, the tomato
// and the top bun, in the recipe's order, each as the catalogue pictures it; the plate shakes.
TEST(RefusedPlate, TheBubbleShowsThePiecesItLacks) {
  Kitchen k(1, 2, {1});
  CustomerController* c = k.customer();
  ASSERT_NE(c, nullptr);
  k.h.drag("IngredientBottomBun", "serverPlate_2");
  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(3.2f);
  k.h.drag(k.newest("VegPatty")->name(), "serverPlate_2");
  k.h.drag("serverPlate_2", c->gameObject().name());
  RefusalNote* note = RefusalNote::find();
  ASSERT_EQ(note->showing(), "GameScene.Missing");
  const core::Catalogue* theme = core::Catalogue::current();
  std::vector<engine::Sprite> shown;
  for (auto& p : note->pictures) {
    if (p->activeSelf()) shown.push_back(p->getComponent<engine::SpriteRenderer>()->sprite);
  }
  std::vector<engine::Sprite> want;
  for (const char* piece : {"Lettuce", "Tomato", "TopBun"}) {
    want.push_back(
        k.h.engine().assets().sprite(theme->ingredientPictures[static_cast<size_t>(theme->ingredientId(piece) - 1)]));
  }
  EXPECT_EQ(shown, want);
  auto* wobble = k.h.find("serverPlate_2")->getComponent<LookWobble>();
  EXPECT_TRUE(wobble && wobble->running()) << "the plate shakes";
  EXPECT_EQ(k.h.find("serverPlate_2")->getComponent<PlateController>()->itemOnPlate, 2) << "and keeps its pieces";
}

// ---------------------------------------------------------------------------- the purchase panel

// One item short of coins: the panel stays open and says why in red, in the player's language.
TEST(PurchasePanel, ABuyShortOfCoinsSaysSo) {
  for (const std::string language : {"en", "hi"}) {
    SCOPED_TRACE(language);
    Kitchen k(1, 2, {1}, language);
    engine::Prefs::setFloat(keys::gameCoin, 3);
    k.h.find("IngredientBottomBun")->getComponent<IngredientsController>()->availableItemsCount = 0;
    k.h.tap("IngredientBottomBun");
    k.h.clickButton("RestaurantPlates/IngredientPurchasePanel/Buy");
    auto* panel = k.h.find("RestaurantPlates/IngredientPurchasePanel")->getComponent<IngredientPurchaseController>();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->screenMsg->text, engine::Loc::get("ItemPurchase.NotEnoughCoins"));
    EXPECT_EQ(panel->screenMsg->color, IngredientPurchaseController::kRefusedColor);
    EXPECT_EQ(k.h.find("IngredientBottomBun")->getComponent<IngredientsController>()->availableItemsCount, 0);
  }
}

// ---------------------------------------------------------------------------- the target card

// A tap while the card is up closes it in a quarter second; then the kitchen takes presses.
TEST(TargetCard, ClosesOnATapAndPlayGoesOn) {
  game::Harness h;
  h.setLevel(1, 2);
  h.load("ThemeRestaurent");
  h.step(20);
  auto* card = h.find("LevelHUD/TargetPopUp")->getComponent<TargetController>();
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  ASSERT_TRUE(card->gameObject().activeSelf());
  ASSERT_TRUE(mgc->wall->activeSelf());
  h.tap(Vec3{0, 0, 0});
  h.step(14);
  EXPECT_FALSE(card->gameObject().activeSelf());
  EXPECT_FALSE(mgc->wall->activeSelf());
  EXPECT_TRUE(mgc->enablePauseButton);
  h.drag("IngredientBottomBun", "serverPlate_2");
  EXPECT_EQ(h.find("serverPlate_2")->getComponent<PlateController>()->itemOnPlate, 1);
}

// ---------------------------------------------------------------------------- the tutorial

// Pressed where the tutorial keeps a dispenser closed, the hand taps and a note at the lit
// dispenser says to start there; the press takes nothing.
TEST(TutorialHand, AClosedDispenserPressedPointsToWhereToStart) {
  Kitchen k(1, 1, {});
  k.h.prefs().setString(keys::gameMode, keys::modeCareer);
  auto* mgc = k.h.find("GameController")->getComponent<MainGameController>();
  ASSERT_TRUE(k.h.stepUntil([&] { return mgc->gameCharacter && mgc->gameCharacter->activeSelf(); }, 40 * kFps));
  k.h.clickButton("LevelHUD/GameCharacter/Speech/StartButton");
  k.h.step(5);
  auto* hand = k.h.find("HelpHand")->getComponent<HelpHandController>();
  ASSERT_EQ(hand->litTarget(), k.h.find("IngredientBottomBun"));
  ASSERT_TRUE(hand->targetLight->activeSelf());
  k.h.press("IngredientVegPatty");
  k.h.step(5);
  EXPECT_TRUE(k.h.findAllPrefix("VegPatty-RAW").empty()) << "a closed dispenser gives nothing";
  RefusalNote* note = RefusalNote::find();
  EXPECT_EQ(note->showing(), "GameScene.StartHere");
  EXPECT_EQ(note->about(), k.h.find("IngredientBottomBun"));
  EXPECT_NE(k.h.find("HelpHand")->getComponent<engine::SpriteRenderer>()->drawOffset, (Vec3{0, 0, 0}))
      << "the hand taps";
  k.h.release();
  k.h.step(kFps);
  EXPECT_EQ(k.h.find("HelpHand")->getComponent<engine::SpriteRenderer>()->drawOffset, (Vec3{0, 0, 0}));
}

// ---------------------------------------------------------------------------- customers

// The home kitchen's plates rest within reach of the seats: a customer is greyed only while a
// plate is carried to it.
TEST(Customer, IsGreyedOnlyForACarriedPlate) {
  Kitchen k(3, 2, {1});
  // A seated customer with a plate resting within its reach (2 from it or from its bubble).
  CustomerController* c = nullptr;
  GameObject* near = nullptr;
  ASSERT_TRUE(k.h.stepUntil(
      [&] {
        for (GameObject* g : engine::findAllWithTag("customer")) {
          auto* cc = g->getComponent<CustomerController>();
          if (!cc || !cc->isAbleToRecieve) continue;
          for (const char* p : {"plate_1", "plate_2", "plate_3"}) {
            GameObject* plate = k.h.find(p);
            auto d = [&](GameObject* a) {
              return Vec3::distance(a->transform().position(), plate->transform().position());
            };
            if (d(g) < 2 || (cc->requestBubble && d(cc->requestBubble.get()) < 2)) {
              c = cc;
              near = plate;
            }
          }
        }
        return c != nullptr;
      },
      60 * kFps))
      << "a plate rests within reach of a seat";
  c->deliveryPlate = near;
  k.h.step(2);
  EXPECT_TRUE(c->isCloseEnoughToDelivery);
  EXPECT_EQ(c->face->color, engine::Color::white()) << "a plate at rest is not offered";
  // A toast on it, carried over the customer: now it is.
  k.h.drag("BreadBagPress", "ToastMachine");
  k.seconds(5.8f);
  k.h.drag(k.newest("toast_")->name(), near->name());
  k.h.press(near->name());
  k.h.step();
  k.h.move(c->gameObject().name());
  k.h.step(3);
  EXPECT_EQ(c->face->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  k.h.release();
  k.h.step(2);
}

// ---------------------------------------------------------------------------- the bakery

// The cone is carried under the finger, drawn above the glass cases, and taken by the customer
// the finger lets it go on.
TEST(BakeryCone, IsCarriedUnderTheFingerAboveTheCasesOntoTheCustomer) {
  Kitchen k(4, 12, {8});
  CustomerController* c = k.customer();
  ASSERT_NE(c, nullptr);
  GameObject* cone = k.h.findAllPrefix("iceCream_").front();
  k.h.press(cone->name());
  k.h.step();
  const Vec3 finger{4.45f, -0.2f, 0};  // over the cake case's place
  k.h.move(finger);
  k.h.step(2);
  EXPECT_LT(std::hypot(cone->transform().position().x - finger.x, cone->transform().position().y - finger.y), 0.2f)
      << "under the finger";
  auto* r = cone->getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(r->sortingLayer, "Carried") << "above the kitchen's stations and cases (\"Station\")";
  k.h.dragTo(c->gameObject().transform().position());
  EXPECT_EQ(c->correctServedProduct, std::vector<int>{7});
}

// Each case shows on its badge the pieces it still holds, as every crate shows its stock.
TEST(BakeryCases, CountWhatTheyHold) {
  Kitchen k(4, 12, {2, 7});
  auto count = [&](const std::string& c) { return k.h.find(c)->getComponent<DisplayCase>()->countText->text; };
  EXPECT_EQ(count("CakeCase"), "3");
  EXPECT_EQ(count("PastryCase"), "3");
  k.h.press("CakeCase");
  k.h.step();
  k.h.move(Vec3{2, -1.5f, 0});
  k.h.step(2);
  EXPECT_EQ(count("CakeCase"), "2") << "a piece out";
  k.h.release();
  k.h.step(2);
  EXPECT_EQ(count("CakeCase"), "3") << "let go with nobody to take it, back in";
}

}  // namespace
