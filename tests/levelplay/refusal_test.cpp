// Every refused action says why: on each kind of station of every kitchen, played like a player
// through the real scene, the refusal's note shows its text next to what said no, and that
// shakes. Refusals change nothing else (the balance report shows the play unchanged).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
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
#include "stations/ingredients_controller.h"
#include "tutorial/help_hand_controller.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Each case names a kitchen, a level and its orders, and carries a function that plays the refused
// action and returns the object expected to say no. The one parameterised test builds a Kitchen
// from the case, runs that function and at once compares the note's key, its subject and its text,
// and whether the object shakes. It then lets two seconds pass and checks that the note has gone
// and nothing stays displaced. Since the note is short-lived, an action has to end with the
// refused gesture itself, and waiting belongs before it.
constexpr int kFps = 50;

// Indexed by theme number, which starts at 1, so the first entry only fills the place of 0.
const char* kScenes[] = {"", "ThemeRestaurent", "ThemeSeaBeach", "ThemeHome", "ThemeBakery"};

// A level of a kitchen past its target pop-up, every customer wanting `orders`.
struct Kitchen {
  game::Harness h;
  // Preferences and the order table are written before the scene loads, so the level starts with
  // them. Theme and level count from 1 and the table from 0: theme 1, level 2 replaces
  // orderTables[0][1]. Empty orders leave the level's own list in place.
  Kitchen(int theme, int level, std::vector<int> orders, const std::string& language = "en") {
    h.prefs().setInt(keys::traceBinAlert, 1);  // burning is tested without the first-burn hint
    h.prefs().setString(keys::currentLanguage, language);
    h.prefs().setFloat(keys::gameCoin, 200);
    h.setLevel(theme, level);
    if (!orders.empty()) Globals::orderTables[static_cast<size_t>(theme - 1)][static_cast<size_t>(level - 1)] = orders;
    h.load(kScenes[theme]);
    h.step(4 * kFps);
  }
  // Takes the last match, which is the newest as long as the harness lists objects in the order
  // they were made. Gives null when nothing matches. Pieces are named with a number after the
  // prefix, so a case cannot know the full name beforehand.
  GameObject* newest(const std::string& prefix) const {
    auto all = h.findAllPrefix(prefix);
    return all.empty() ? nullptr : all.back();
  }
  // Plays on for up to 40 seconds until somebody is seated and can receive, and gives null if
  // nobody is by then. When several qualify in the same frame, the last one found wins.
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
  // Adding a half rounds to the nearest frame, so a product that falls just under a whole number
  // does not lose one: 1.2 s gives 60 frames.
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // Carries from an object so that what it carries, hanging at `offset` from the finger, lands
  // on `onto`.
  void dragLanding(const std::string& from, const std::string& onto, Vec3 offset) {
    h.press(from);
    h.step();
    // The target is located after the press and its frame, and the finger then aims off by the
    // offset. With an offset of (-0.8, 0.8) it goes 0.8 right of and 0.8 below the target, which
    // puts the carried piece right on it.
    Vec3 at = h.worldPos(onto);
    h.dragTo({at.x - offset.x, at.y - offset.y, 0}, 8);
  }
};

// What the refusal did: the name of what said no (a prefix, for pieces with numbers), with the
// key of its note. The action returns the object that should have said it.
struct Case {
  // Doubles as the test's name, so it must be unique and made of letters and digits only.
  const char* what;
  int theme, level;
  std::vector<int> orders;
  // Must leave the refusal as the last thing that happened, since the checks follow without
  // another step.
  std::function<GameObject*(Kitchen&)> refuse;
  // Compared with the key the note reports and also looked up in the text table for the wording.
  const char* key;
};

// Lets the test framework print a failing case by its name; without it the struct would be shown
// as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Holds no kitchen, because theme, level and orders are known only from the parameter; the test
// body builds one.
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
  // If the lookup handed back the key for an entry it lacks, the comparison above would pass on
  // that alone, so the text must also differ from the key.
  EXPECT_NE(note->text->text, c.key) << "the text table has it";
  // It goes by itself, in well under two seconds, and leaves nothing moved.
  k.h.step(2 * kFps);
  EXPECT_EQ(note->showing(), "");
  EXPECT_FALSE(note->gameObject().activeSelf());
  // A shake moves drawings through drawOffset, and children may have been moved too, so every
  // drawable under the object must be back at zero.
  refuser->forEachComponentInChildren<engine::Drawable>([](engine::Drawable* d) {
    EXPECT_EQ(d->drawOffset, (Vec3{0, 0, 0}));
  });
}

// Leaves a burnt patty on the first grill. The wait is 8.5 s, or 425 frames: 3 s to cook, 5 s more
// until it burns and half a second of margin.
GameObject* burnt(Kitchen& k) {
  k.h.drag("IngredientVegPatty", "Grill_1");
  k.seconds(3 + 5 + 0.5f);  // cooked, warm, burnt
  return k.h.find("Grill_1");
}

// Every row starts from a fresh Kitchen, so no row depends on another. Most make a station busy or
// full by a first, accepted gesture and then repeat it; the rest are refused at the first try
// because of the state the level starts in.
INSTANTIATE_TEST_SUITE_P(Kitchens, Refusal,
                         testing::Values(
                             // ---------------------------------------------------------------- the restaurant
                             Case{"ThePlateMissesAPiece",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // The customer has to be waiting before the plate is carried,
                                    // as its name is the drop target. A lone bottom bun falls
                                    // short of the order, and it is the order's frame that shakes,
                                    // not the plate.
                                    CustomerController* c = k.customer();
                                    k.h.drag("IngredientBottomBun", "serverPlate_2");
                                    k.h.drag("serverPlate_2", c->gameObject().name());
                                    return c->currentNeedsFrame.get();
                                  },
                                  "GameScene.Missing"},
                             Case{"TheGrillIsBusy",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // The first patty is accepted and is still on the grill 1.2 s
                                    // later, well before the 3 s it needs to cook.
                                    k.h.drag("IngredientVegPatty", "Grill_1");
                                    k.seconds(1.2f);  // the dispenser rearms
                                    k.h.drag("IngredientVegPatty", "Grill_1");
                                    return k.h.find("Grill_1");
                                  },
                                  "GameScene.InUse"},
                             Case{"ABurntPieceBlocksTheGrill",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // The same second patty as in the busy grill case, but after
                                    // the long wait, so the note must name the burnt piece and not
                                    // merely say the grill is in use.
                                    burnt(k);
                                    k.h.drag("IngredientVegPatty", "Grill_1");
                                    return k.h.find("Grill_1");
                                  },
                                  "GameScene.BinBurntFirst"},
                             Case{"ABurntPieceGoesOnlyToTheBin",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    burnt(k);
                                    // Looked up by prefix only now, since the piece did not exist
                                    // until the dispenser made it. The dispenser's own name begins
                                    // differently and is not matched.
                                    GameObject* piece = k.newest("VegPatty");
                                    k.h.drag(piece->name(), "serverPlate_2");
                                    // The grill the piece came from says no, not the plate it was
                                    // dropped on.
                                    return k.h.find("Grill_1");
                                  },
                                  "GameScene.BurntToBin"},
                             Case{"TheSamePieceTwice",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // The first bun is accepted; after the dispenser rearms, an
                                    // identical one is refused by the plate that already holds it.
                                    k.h.drag("IngredientBottomBun", "serverPlate_2");
                                    k.seconds(1.2f);
                                    k.h.drag("IngredientBottomBun", "serverPlate_2");
                                    return k.h.find("serverPlate_2");
                                  },
                                  "GameScene.AlreadyOnPlate"},
                             Case{"ARawPieceOnAPlate",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // Dragged straight from the dispenser past the grill, the
                                    // patty is still raw when it reaches the plate.
                                    k.h.drag("IngredientVegPatty", "serverPlate_2");
                                    return k.h.find("serverPlate_2");
                                  },
                                  "GameScene.CookFirst"},
                             Case{"AnEmptyPlate",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // A tap is enough: the press itself is refused, with no drag
                                    // towards a customer.
                                    k.h.tap("serverPlate_2");
                                    return k.h.find("serverPlate_2");
                                  },
                                  "GameScene.EmptyPlate"},
                             Case{"SpiceOnAnEmptyGrill",
                                  1,
                                  6,
                                  {12},
                                  [](Kitchen& k) -> GameObject* {
                                    // Nothing has been put on the grill, so the jar is refused at
                                    // once and no wait is needed.
                                    k.h.drag("SpiceJar", "Grill_1");
                                    return k.h.find("Grill_1");
                                  },
                                  "GameScene.SpiceNeedsPiece"},
                             Case{"ACupOnABusyMachine",
                                  1,
                                  2,
                                  {5},
                                  [](Kitchen& k) -> GameObject* {
                                    // The first cup is still in the machine after 1.2 s, so the
                                    // second finds no place.
                                    k.h.drag("CupStack", "CoffeeMaker");
                                    k.seconds(1.2f);
                                    k.h.drag("CupStack", "CoffeeMaker");
                                    return k.h.find("CoffeeMaker");
                                  },
                                  "GameScene.InUse"},
                             Case{"AHandedProductNotOrdered",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // The customer is awaited before the coffee is started, so the
                                    // cup is handed over as soon as it is ready. Its order is 1,
                                    // as in the burger cases, while the coffee machine case uses
                                    // 5.
                                    CustomerController* c = k.customer();
                                    k.h.drag("CupStack", "CoffeeMaker");
                                    // 275 frames, enough for the cup to be filled and free to be
                                    // carried.
                                    k.seconds(5.5f);
                                    GameObject* coffee = k.newest("CoffeeCup-RAW");
                                    k.h.drag(coffee->name(), c->gameObject().name());
                                    return c->currentNeedsFrame.get();
                                  },
                                  "GameScene.NotOrdered"},
                             Case{"TooFewCoinsForABunch",
                                  1,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // Lowers the 200 coins the Kitchen started with, after
                                    // loading, to an amount too small for the bunch bought below.
                                    engine::Prefs::setFloat(keys::gameCoin, 3);
                                    GameObject* box = k.h.find("IngredientBottomBun");
                                    // The supply is emptied by hand because a tap on an empty box
                                    // is what brings up the purchase panel whose button is clicked
                                    // next. The box is expected to say no, not the button.
                                    box->getComponent<IngredientsController>()->availableItemsCount = 0;
                                    k.h.tap("IngredientBottomBun");
                                    k.h.clickButton("RestaurantPlates/IngredientPurchasePanel/5");
                                    return box;
                                  },
                                  "ItemPurchase.NotEnoughCoins"},
                             // ---------------------------------------------------------------- the sea beach
                             Case{"TheBoilPotIsBusy",
                                  2,
                                  10,
                                  {4},
                                  [](Kitchen& k) -> GameObject* {
                                    // The first lobster still occupies the pot after 1.2 s, so the
                                    // second is turned away by the pot.
                                    k.h.drag("IngredientLobsterBoil", "BoilMachine");
                                    k.seconds(1.2f);
                                    k.h.drag("IngredientLobsterBoil", "BoilMachine");
                                    return k.h.find("BoilMachine");
                                  },
                                  "GameScene.InUse"},
                             // ---------------------------------------------------------------- the home kitchen
                             Case{"TheToasterIsBusy",
                                  3,
                                  2,
                                  {1},
                                  [](Kitchen& k) -> GameObject* {
                                    // The bag needs the same 1.2 s as the other dispensers before
                                    // it can be dragged again, and the toaster is still at work by
                                    // then.
                                    k.h.drag("BreadBagPress", "ToastMachine");
                                    k.seconds(1.2f);
                                    k.h.drag("BreadBagPress", "ToastMachine");
                                    return k.h.find("ToastMachine");
                                  },
                                  "GameScene.InUse"},
                             Case{"ASecondEggOnTheShakshuka",
                                  3,
                                  15,
                                  {5},
                                  [](Kitchen& k) -> GameObject* {
                                    k.h.drag("ShakshukaPotPress", "Pan_1");
                                    // The base is a new object made by the drag before, and it has
                                    // to be fetched before its name can serve as the target for
                                    // both eggs.
                                    GameObject* base = k.newest("ShakShuka_");
                                    k.dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
                                    k.seconds(1.2f);
                                    // The first egg was accepted, so this one is refused by the
                                    // base itself and not by the pan under it.
                                    k.dragLanding("EggBoxPress", base->name(), {-0.8f, 0.8f, 0});
                                    return base;
                                  },
                                  "GameScene.HasOne"},
                             Case{"AToppingOnAPlateWithoutAPizza",
                                  3,
                                  6,
                                  {3},
                                  [](Kitchen& k) -> GameObject* {
                                    // The plate is still empty, so the topping has no pizza to go
                                    // on and the plate answers.
                                    k.h.drag("ToppingCheeseBowlPress", "plate_1");
                                    return k.h.find("plate_1");
                                  },
                                  "GameScene.BaseFirst"},
                             // ---------------------------------------------------------------- the bakery
                             Case{"AnEmptyTrayPressed",
                                  4,
                                  11,
                                  {6},
                                  [](Kitchen& k) -> GameObject* {
                                    k.h.tap("CupCakeTray");
                                    // Here the tray's parent speaks and shakes, unlike the cream
                                    // case below, where it is the tray itself.
                                    return k.h.find("CupCakeTray")->transform().parentObject();
                                  },
                                  "GameScene.NotYet"},
                             Case{"CreamOnAnUnbakedTray",
                                  4,
                                  11,
                                  {6},
                                  [](Kitchen& k) -> GameObject* {
                                    k.h.drag("BatterBowl", "CupCakeTray");
                                    // Half a second, 25 frames, lets the batter settle in the tray
                                    // but is too short to bake it, so the cream comes too early.
                                    k.seconds(0.5f);
                                    k.h.drag("FrostingBowl", "CupCakeTray");
                                    return k.h.find("CupCakeTray");
                                  },
                                  "GameScene.NotYet"},
                             Case{"AFullFryMachine",
                                  4,
                                  12,
                                  {9},
                                  [](Kitchen& k) -> GameObject* {
                                    k.h.tap("FryMachine");
                                    // One tap fills the whole machine in these 225 frames, which
                                    // is why a single second tap is already too many.
                                    k.seconds(4.5f);  // every place holds a portion
                                    k.h.tap("FryMachine");
                                    return k.h.find("FryMachine");
                                  },
                                  "GameScene.Full"},
                             Case{"AFullConeRack",
                                  4,
                                  12,
                                  {8},
                                  [](Kitchen& k) -> GameObject* {
                                    // The rack is full when the level starts, so the very first
                                    // tap is refused.
                                    k.h.tap("ConeRack");
                                    return k.h.find("ConeRack");
                                  },
                                  "GameScene.Full"},
                             Case{"TheJuiceMachineAtWork",
                                  4,
                                  12,
                                  {3},
                                  [](Kitchen& k) -> GameObject* {
                                    // The first tap starts a glass, and 25 frames later it is
                                    // still being made. The second tap lands 0.6 above the
                                    // machine's centre so that the machine gets it and not the
                                    // glass.
                                    k.h.tap("JuiceMachine");
                                    k.seconds(0.5f);
                                    // Above the glass it is making, which takes presses on itself.
                                    k.h.tap(k.h.worldPos("JuiceMachine") + Vec3{0, 0.6f, 0});
                                    return k.h.find("JuiceMachine");
                                  },
                                  "GameScene.NotDone"}),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

}  // namespace
