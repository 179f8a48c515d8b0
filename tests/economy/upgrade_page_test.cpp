// The customer-patience upgrade page on "UpgradeScene" and the store page behind it.
#include "../frontend/menu_fixture.h"
#include "economy/upgrade_page_controller.h"
#include "engine/prefs.h"

// Opens the page on whatever balance and progress the test has saved beforehand, and hands back
// its controller so that expectations can use the page's own lists and sprites instead of copies.
class UpgradeTest : public MenuTest {
 protected:
  UpgradePageController* open() {
    h.load("UpgradeScene");
    h.step(2);
    return obj("Page")->getComponent<UpgradePageController>();
  }
  float rowX() { return obj("Page/Row")->transform().localPosition().x; }
  // Takes the step counted from zero, as the lists do, while the scene names count from one:
  // box(0) is ".../Box1".
  std::string box(int k) { return "Page/Row/Start/Box" + std::to_string(k + 1); }
};

TEST_F(UpgradeTest, NewInstallShowsTheFirstPriceAndEmptyBoxes) {
  prefs().setFloat("gameCoin", 500);
  UpgradePageController* page = open();
  ASSERT_FALSE(page->coinList.empty());
  // One entry more than there are steps: entry 0 stands for nothing bought, entry k for k steps
  // bought, up to maxSlot.
  ASSERT_EQ(static_cast<int>(page->patienceList.size()), page->maxSlot + 1);
  EXPECT_FLOAT_EQ(page->patienceList[0], 0);
  EXPECT_EQ(label("Page/PriceChip/Price"), "50");
  EXPECT_EQ(label("Page/Balance/Coins"), "500");
  EXPECT_EQ(label("Page/Header/Title"), "Customer Patience");
  EXPECT_EQ(label("Page/BuyButton/Text"), "Buy");
  EXPECT_EQ(label(box(0) + "/Seconds"), "35 sec");  // how long a customer waits with this step
  EXPECT_EQ(label(box(0) + "/Price"), "50 coins");
  for (int k = 0; k < page->maxSlot; ++k) EXPECT_EQ(sprite(box(k)), page->Frame) << k;
  seconds(1.2f);
  EXPECT_FLOAT_EQ(rowX(), 0);
}

TEST_F(UpgradeTest, BuyingWithExactlyThePriceSucceedsAndOneCoinLessIsRefused) {
  prefs().setFloat("gameCoin", 49);
  UpgradePageController* page = open();
  EXPECT_FALSE(shown("Page/ShortOfCoins"));
  // "Next" lies exactly on the first box not yet bought, here box 0; after the purchase below it
  // has moved to box 1.
  EXPECT_EQ(obj("Page/Row/Next")->transform().position(), obj(box(0))->transform().position());
  click("Page/BuyButton");
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 49);
  // A refusal must not write the index at all, not even as 0.
  EXPECT_FALSE(prefs().hasKey("customerpatienceindex"));
  EXPECT_TRUE(shown("Page/ShortOfCoins")) << "a refused buy says why";
  seconds(2.0f);
  EXPECT_FALSE(shown("Page/ShortOfCoins"));

  // The balance changes while the page stays open, so this purchase succeeds only if the page
  // reads the saved coins at the click.
  prefs().setFloat("gameCoin", 50);
  click("Page/BuyButton");
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 0);
  // A purchase has to keep the saved values and their copies in Globals in step, for the coins and
  // for the patience alike.
  EXPECT_FLOAT_EQ(Globals::_totalGameCoin, 0);
  EXPECT_EQ(prefs().getInt("customerpatienceindex"), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("customerpatience"), page->patienceList[1]);
  EXPECT_FLOAT_EQ(Globals::customerPatience, page->patienceList[1]);
  EXPECT_EQ(label("Page/Balance/Coins"), "0");
  EXPECT_EQ(label("Page/PriceChip/Price"), "100");
  EXPECT_EQ(sprite(box(0)), page->ColorTexture);
  EXPECT_EQ(sprite(box(1)), page->Frame);
  EXPECT_FALSE(shown("Page/ShortOfCoins"));
  EXPECT_EQ(obj("Page/Row/Next")->transform().position(), obj(box(1))->transform().position());
}

TEST_F(UpgradeTest, RowKeepsTheNextStepInView) {
  struct Case {
    // The row stays put for the first two steps, then stands at -0.3 times the steps bought, so 5
    // gives -1.5. It stops at -2.7, reached with 9, and 12 leaves it there.
    int bought;
    float x;
  } cases[] = {{0, 0}, {2, 0}, {3, -0.9f}, {5, -1.5f}, {8, -2.4f}, {9, -2.7f}, {12, -2.7f}};
  for (const Case& c : cases) {
    // A harness of its own for each case, so that the position comes from the saved index at load
    // and not from an earlier slide.
    game::Harness run;
    run.prefs().setInt("customerpatienceindex", c.bought);
    run.load("UpgradeScene");
    run.step(60);
    EXPECT_NEAR(run.find("Page/Row")->transform().localPosition().x, c.x, 1e-4) << c.bought;
  }
}

TEST_F(UpgradeTest, TheThirdPurchaseMovesTheRow) {
  prefs().setFloat("gameCoin", 100000);
  open();
  // Here the row has to move on the open page, after purchases of 50, 100 and 150, where the test
  // above starts from a saved index.
  for (int i = 0; i < 3; ++i) click("Page/BuyButton");
  seconds(1.1f);
  EXPECT_NEAR(rowX(), -0.9f, 1e-4);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 100000 - 50 - 100 - 150);
}

TEST_F(UpgradeTest, WithEveryStepBoughtTheBuyButtonDoesNothing) {
  prefs().setFloat("gameCoin", 100000);
  UpgradePageController* page = open();
  for (int i = 0; i < page->maxSlot; ++i) click("Page/BuyButton");
  ASSERT_EQ(prefs().getInt("customerpatienceindex"), page->maxSlot);
  // Balance and price are noted once the last step is bought, so the extra click is measured
  // against the finished page, whatever the steps cost together.
  float coins = prefs().getFloat("gameCoin");
  std::string price = label("Page/PriceChip/Price");
  click("Page/BuyButton");
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), coins);
  EXPECT_EQ(prefs().getInt("customerpatienceindex"), page->maxSlot);
  EXPECT_EQ(label("Page/PriceChip/Price"), price);
  EXPECT_FLOAT_EQ(Globals::customerPatience, page->patienceList.back());
  for (int k = 0; k < page->maxSlot; ++k) EXPECT_EQ(sprite(box(k)), page->ColorTexture) << k;
}

TEST_F(UpgradeTest, CloseButtonReturnsToTheScreenThatOpenedThePage) {
  struct Case {
    const char* opener;
    const char* back;
  } cases[] = {{"MainScene", "MainScene"},
               {"ThemeRestaurent", "RestaurentThemeLevel"},
               {"ThemeSeaBeach", "SeaThemeLevel"},
               {"ThemeHome", "HomeThemeLevel"},
               {"ThemeBakery", "BakeryThemeLevel"},
               {"SelectTheme", "UpgradeScene"},
               {"", "UpgradeScene"}};
  for (const Case& c : cases) {
    game::Harness run;
    // Close goes by this name, so it is set before the page loads. A play scene leads to its
    // theme's level list, the main scene to itself, and a name without a way back leaves the
    // player on this page.
    Globals::prevSceneName = c.opener;
    run.load("UpgradeScene");
    run.step(2);
    run.clickButton("Page/CloseButton");
    EXPECT_EQ(run.sceneName(), c.back) << c.opener;
  }
}

TEST_F(UpgradeTest, StorePageSellsNothingAndLeadsBack) {
  prefs().setFloat("gameCoin", 321);
  Globals::prevSceneName = "MainScene";
  open();
  click("Page/StoreButton");
  ASSERT_EQ(h.sceneName(), "PurchaseScene");
  h.step(1);
  EXPECT_EQ(label("Store/Balance/Coins"), "321");
  EXPECT_FALSE(shown("Store/Notice"));
  // Only the number of saved entries is compared later, which shows that no pack adds a key; the
  // coins get their own check because a changed value would not alter the count.
  auto before = prefs().all();
  for (const char* pack : {"Store/PackSmall", "Store/PackMedium", "Store/PackLarge"}) click(pack);
  EXPECT_TRUE(shown("Store/Notice"));
  EXPECT_EQ(prefs().all().size(), before.size());
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 321);
  seconds(2.2f);
  EXPECT_FALSE(shown("Store/Notice"));
  click("Store/CloseButton");
  ASSERT_EQ(h.sceneName(), "UpgradeScene");
  h.step(1);
  // The trip to the store must not count as a new opener: Close still leads to the main scene,
  // where the page was first opened from.
  click("Page/CloseButton");
  EXPECT_EQ(h.sceneName(), "MainScene");
}
