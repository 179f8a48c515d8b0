// The older shop and coin-pack screens: their own balance "PlayerMoney", apart from "gameCoin".
#include "../frontend/menu_fixture.h"
#include "economy/coinpack_properties.h"
#include "engine/physics.h"
#include "engine/prefs.h"

// Loads the older screens into the inherited harness and reads an item's state off its components.
class ClassicShopTest : public MenuTest {
 protected:
  void open(const std::string& scene) {
    h.load(scene);
    h.step(2);
  }
  // Both signs must hold, the pure green tint and the switched-off collider: an item that is green
  // but can still be tapped does not count as sold.
  bool sold(const std::string& item) {
    auto* r = obj(item)->getComponent<engine::SpriteRenderer>();
    return r->color.r == 0 && r->color.g == 1 && r->color.b == 0 &&
           !obj(item)->getComponent<engine::BoxCollider>()->enabled();
  }
};

TEST_F(ClassicShopTest, APackAddsItsCoinsAtOnceAndTheScreenShowsThemAfterItsReload) {
  prefs().setFloat("gameCoin", 500);
  open("ClassicCoins");
  EXPECT_EQ(label("Money/Text"), "Coins: 0");
  EXPECT_EQ(label("coinPack-2/Name"), "600 Coins");
  EXPECT_EQ(label("coinPack-2/Buy/Price"), "Buy for $1.99");
  h.tap("coinPack-2");
  // The coins are saved within the tap itself; the label is looked at again only after the 1.6
  // seconds the reload needs.
  EXPECT_EQ(prefs().getInt("PlayerMoney"), 600);
  seconds(1.6f);
  h.step(2);
  EXPECT_EQ(h.sceneName(), "ClassicCoins");
  EXPECT_EQ(label("Money/Text"), "Coins: 600");
  h.tap("coinPack-3");
  // 600 from the first pack plus 1500 from this one: a pack adds to the balance and does not
  // replace it.
  EXPECT_EQ(prefs().getInt("PlayerMoney"), 2100);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 500);  // the main balance is another one
}

TEST_F(ClassicShopTest, APacksCoinsFollowItsNameNotItsLabel) {
  open("ClassicCoins");
  auto* pack = obj("coinPack-1")->getComponent<CoinpackProperties>();
  // The new value reaches the label through start(), yet the tap still pays the 250 that go with
  // the name "coinPack-1".
  pack->itemValue = 9999;
  pack->start();
  EXPECT_EQ(label("coinPack-1/Name"), "9999 Coins");
  h.tap("coinPack-1");
  EXPECT_EQ(prefs().getInt("PlayerMoney"), 250);
}

// Item 2 costs 600 older coins.
TEST_F(ClassicShopTest, AnItemIsBoughtWithExactlyItsPriceAndThenShownSold) {
  struct Case {
    int money;
    bool bought;
  } cases[] = {{599, false}, {600, true}, {1000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    // The cases share one store: without this, the item bought with 600 would still be owned in
    // the case with 1000.
    prefs().deleteAll();
    prefs().setInt("PlayerMoney", c.money);
    prefs().setFloat("gameCoin", 5000);
    open("ClassicShop");
    EXPECT_EQ(label("shopItem-2/Tag/Price"), "$600");
    EXPECT_EQ(label("Money/Text"), "Coins: " + std::to_string(c.money));
    EXPECT_FALSE(sold("shopItem-2"));
    h.tap("shopItem-2");
    EXPECT_EQ(prefs().getInt("PlayerMoney"), c.bought ? c.money - 600 : c.money);
    EXPECT_EQ(prefs().getInt("shopItem-2"), c.bought ? 1 : 0);
    EXPECT_FALSE(prefs().hasKey("shopItem-1"));
    EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 5000);
    seconds(1.1f);
    h.step(2);
    EXPECT_EQ(sold("shopItem-2"), c.bought);
    EXPECT_FALSE(sold("shopItem-1"));
    EXPECT_EQ(label("Money/Text"), "Coins: " + std::to_string(c.bought ? c.money - 600 : c.money));
  }
}

TEST_F(ClassicShopTest, ASoldItemTakesNoMoreTaps) {
  prefs().setInt("PlayerMoney", 5000);
  // The saved flag alone marks the item as bought, so the screen has to work out its sold look
  // while loading.
  prefs().setInt("shopItem-1", 1);
  open("ClassicShop");
  EXPECT_TRUE(sold("shopItem-1"));
  h.tap("shopItem-1");
  EXPECT_EQ(prefs().getInt("PlayerMoney"), 5000);
}
