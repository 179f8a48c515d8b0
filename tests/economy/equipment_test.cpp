// The kitchen equipment screen on "KitchenEquipmentUpgrade": bars, details panel, upgrades for
// coins and gems, and its ways on and back.
#include "../frontend/menu_fixture.h"
#include "economy/equipmen_details_controller.h"
#include "economy/item_bar_controller.h"
#include "engine/assets.h"
#include "engine/prefs.h"

class EquipmentTest : public MenuTest {
 protected:
  EquipmenDetailsController* open(float coins = 500, float gems = 2) {
    prefs().setFloat("gameCoin", coins);
    prefs().setFloat("gameGems", gems);
    h.load("KitchenEquipmentUpgrade");
    h.step(2);
    return obj("DetailsPanel")->getComponent<EquipmenDetailsController>();
  }
  ItemBarController* bar(int id) { return obj(barPath(id))->getComponent<ItemBarController>(); }
  static std::string barPath(int id) { return "Screen/Bars/Item" + std::to_string(id); }
  void select(int id) { click(barPath(id)); }
  void upgrade() { click("DetailsPanel/UpgradeButton"); }
  std::string picture() {
    engine::Sprite s = sprite("DetailsPanel/Picture");
    return s ? s->name : "";
  }
  int circlesShown(int id) {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += shown(barPath(id) + "/Dot" + std::to_string(k) + "/Full") ? 1 : 0;
    return n;
  }
};

TEST_F(EquipmentTest, FirstVisitCreatesEveryLevelAtZeroAndOpensOnTheFirstItem) {
  open();
  for (int id = 0; id < 10; ++id) {
    EXPECT_TRUE(prefs().hasKey("Item_" + std::to_string(id) + "_progress")) << id;
    EXPECT_EQ(prefs().getInt("Item_" + std::to_string(id) + "_progress", -1), 0) << id;
    EXPECT_EQ(circlesShown(id), 0) << id;
    EXPECT_FALSE(shown(barPath(id) + "/Tick")) << id;
    EXPECT_EQ(shown(barPath(id) + "/Highlight"), id == 0) << id;
  }
  EXPECT_EQ(label(barPath(4) + "/Name"), "Beer");
  EXPECT_EQ(label("DetailsPanel/Name"), "Bread");
  EXPECT_EQ(picture(), "equipment/Bread_1");
  EXPECT_EQ(label("DetailsPanel/CoinPanel/Amount"), "100");
  EXPECT_EQ(label("DetailsPanel/GemsPanel/Amount"), "0");
  EXPECT_EQ(label("Screen/Balances/Coins"), "500");
  EXPECT_EQ(label("Screen/Balances/Gems"), "2");
  EXPECT_EQ(label("Screen/Header/Title"), "Kitchen Equipment");
}

TEST_F(EquipmentTest, EveryItemHasAPictureForEachLevel) {
  for (const std::string& item : ItemBarController::itemNames()) {
    for (int level = 0; level <= 3; ++level) {
      std::string name = "equipment/" + ItemBarController::pictureName(item, level);
      EXPECT_TRUE(h.engine().assets().sprite(name)) << name;
    }
  }
}

// Item 9 costs 300 coins and 1 gem for its first upgrade.
TEST_F(EquipmentTest, AnUpgradeNeedsTheCoinsAndTheGemsItShows) {
  struct Case {
    float coins, gems;
    const char* message;  // null: the upgrade goes through
    float coinsAfter, gemsAfter;
  } cases[] = {
      {299, 1, "Not Enough Coin", 299, 1}, {299, 0, "Not Enough Coin", 299, 0},
      {300, 0, "Not Enough Gems", 300, 0}, {300, 1, nullptr, 0, 0},
      {1000, 5, nullptr, 700, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.gems << " gems");
    prefs().deleteAll();
    Globals::reset();
    open(c.coins, c.gems);
    select(9);
    EXPECT_EQ(label("DetailsPanel/CoinPanel/Amount"), "300");
    EXPECT_EQ(label("DetailsPanel/GemsPanel/Amount"), "1");
    upgrade();
    EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), c.coinsAfter);
    EXPECT_FLOAT_EQ(prefs().getFloat("gameGems"), c.gemsAfter);
    EXPECT_EQ(shown("MessagePopUp"), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(label("MessagePopUp/Card/Message"), c.message);
      EXPECT_EQ(prefs().getInt("Item_9_progress"), 0);
      EXPECT_EQ(circlesShown(9), 0);
      click("MessagePopUp/Card/OkButton");
      EXPECT_FALSE(shown("MessagePopUp"));
    } else {
      EXPECT_EQ(prefs().getInt("Item_9_progress"), 1);
      EXPECT_EQ(circlesShown(9), 1);
      EXPECT_EQ(label("Screen/Balances/Coins"), std::to_string(static_cast<int>(c.coinsAfter)));
      EXPECT_EQ(label("DetailsPanel/CoinPanel/Amount"), "600");  // the next upgrade's price
      EXPECT_EQ(picture(), "equipment/Bread_2");
    }
  }
}

TEST_F(EquipmentTest, AtTheTopLevelTheTickShowsAndTheUpgradeControlsHide) {
  open(100000, 10);
  select(1);
  for (int i = 0; i < 3; ++i) upgrade();
  EXPECT_EQ(prefs().getInt("Item_1_progress"), 3);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 100000 - 150 - 300 - 600);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameGems"), 9);
  EXPECT_EQ(circlesShown(1), 3);
  EXPECT_TRUE(shown(barPath(1) + "/Tick"));
  EXPECT_FALSE(shown("DetailsPanel/UpgradeButton"));
  EXPECT_FALSE(shown("DetailsPanel/CoinPanel"));
  EXPECT_FALSE(shown("DetailsPanel/GemsPanel"));
  EXPECT_TRUE(shown("DetailsPanel/TopLevel"));
  EXPECT_EQ(picture(), "equipment/Chicken_4");
  // Another bar brings the controls back; the levels stay after a new visit.
  select(0);
  EXPECT_TRUE(shown("DetailsPanel/UpgradeButton"));
  h.load("KitchenEquipmentUpgrade");
  h.step(2);
  EXPECT_EQ(circlesShown(1), 3);
  EXPECT_TRUE(shown(barPath(1) + "/Tick"));
}

// The mirror of the balance goes stale whenever coins move outside the screen (a level's reward
// or penalty, the social meter's prize, a rewarded video): the purchase must use the saved one.
TEST_F(EquipmentTest, TheSavedBalanceDecidesNotAStaleMirror) {
  open(1000, 2);
  Globals::_totalGameCoin = 50;  // as a stale mirror would say: too poor
  upgrade();
  EXPECT_EQ(prefs().getInt("Item_0_progress"), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 900);

  prefs().setFloat("gameCoin", 100);  // spent elsewhere since the screen opened
  Globals::_totalGameCoin = 5000;
  upgrade();  // 250 for the second level
  EXPECT_EQ(prefs().getInt("Item_0_progress"), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 100);
  EXPECT_EQ(label("MessagePopUp/Card/Message"), "Not Enough Coin");
}

TEST_F(EquipmentTest, TheMessageIsInThePlayersLanguage) {
  prefs().setString("currentlanguage", "de");
  open(10, 0);
  upgrade();
  EXPECT_EQ(label("MessagePopUp/Card/Message"), "Nicht genug Münzen");
  EXPECT_EQ(label(barPath(0) + "/Name"), "Bread");  // item names stand as they are
}

// Play leads to the level list with the current theme's order lists built, although no theme
// button was tapped on the way: a level started from it gets orders.
TEST_F(EquipmentTest, PlayLeadsToLevelsThatHaveOrders) {
  open();
  ASSERT_EQ(Globals::orderListFor(1, 1), nullptr);
  click("Screen/PlayButton");
  ASSERT_EQ(h.sceneName(), "LevelScene");
  EXPECT_NE(Globals::orderListFor(1, 1), nullptr);
}

// Balances are kept as floats (a customer's bonus may be fractional) but shown whole, as on
// every other screen.
TEST_F(EquipmentTest, BalancesShowInWholeCoins) {
  open(841.09f, 2.75f);
  EXPECT_EQ(label("Screen/Balances/Coins"), "841");
  EXPECT_EQ(label("Screen/Balances/Gems"), "2");
}
